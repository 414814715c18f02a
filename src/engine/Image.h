#pragma once
// A picture on the UI: a sprite (or a plain colour when it has none) tinted by `color`, drawn
//   simple  - the whole canvas of the sprite over the rectangle (only its trimmed pixels are drawn,
//             at their place), optionally keeping the sprite's aspect;
//   sliced  - nine-slice from the sprite's border, the corners keeping their size;
//   tiled   - repeated at its native size divided by pixelsPerUnitMultiplier, from the bottom-left;
//   filled  - only part of it: horizontally, vertically or radially (360 degrees) by fillAmount.
#include <vector>

#include "Drawing.h"
#include "Graphic.h"
#include "Sprite.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    Image() = default;

    // Loads the built picture `name` (none when it is missing) and sets it.
    void SetSprite(const std::string& name) { sprite = Sprite::Load(name); }
    // The rectangle takes the sprite's native size (anchors collapse to anchorMin, as in the editor).
    void SetNativeSize() override;

    void Draw(DrawContext& ctx) override;
    // What Draw sends for `rect`, in local space (exposed for tests).
    void BuildMesh(const Rect& rect, std::vector<MeshVertex>& verts, std::vector<int>& indices) const;

    bool CloneInto(GameObject* target) const override;
};
