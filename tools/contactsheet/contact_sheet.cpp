// Contact sheets of the art, for reviewing it at a glance: every catalogue entry worn by the
// default doll, the hair presets, every premium doll with its rewards, every arm template with each
// skin tone, the UI kit and the loading backgrounds; and the photo editor's catalogue: every
// background, every item, the picker cells, the bubbles with text and two photos composed at scale. Drawn through the game's own doll view, the
// engine's drawing and capture, headless (SDL's offscreen driver), one PNG per sheet.
//
//   contact_sheet OUT_DIR [--assets DIR] [--memory]
//
// --memory only loads every doll picture of the catalogue once (layers, their overlays, the eyelids
// and arm parts) and stops,
// so that the process's peak memory can be measured with /usr/bin/time -v.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/DecoreCatalog.h"
#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "dressup/DollLife.h"
#include "engine/Capture.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Mask.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Save also passes this colour to the capture as its background, so the area behind a sheet
// matches the fill of its root.
const Color kSheetBackground = Color::FromRGB(0xF3EEF6);
const Color kCellBackground = Color::FromRGB(0xFFFFFF);
const Color kInk = Color::FromRGB(0x4A2F4F);

// Short names for the size of the doll view's canvas. Every whole-doll cell size below derives
// from these two, so a change to the prefab's canvas resizes the sheets with it.
constexpr float kCanvasW = DollViewPrefab::kCanvasWidth;
constexpr float kCanvasH = DollViewPrefab::kCanvasHeight;

// A part of the doll canvas (SVG coordinates: y grows downwards).
struct Crop {
    float x, y, w, h;
};
constexpr Crop kWholeDoll{0, 0, kCanvasW, kCanvasH};
// The three partial crops are hand-picked rectangles in canvas units. Their cells take their size
// from w and h times a scale, so a changed crop also changes the layout of the sheets that use it.
constexpr Crop kHead{100, 50, 400, 380};
constexpr Crop kUpperBody{60, 370, 480, 400};
constexpr Crop kLegs{170, 780, 260, 320};

struct Sheet {
    std::string file;
    // A plain pointer to the top object of the sheet. Copying a Sheet copies the pointer, so the
    // copies pushed from one vector to another in main still name the same object.
    GameObject* root = nullptr;
    // Size in pixels. NewSheet gives the root the same numbers in canvas units, and Save relies on
    // the two being equal to capture one unit per pixel.
    int width = 0, height = 0;
};

// Sheet layout in pixels from the top-left; one canvas unit is one pixel in the capture.
GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* t = go->transform();
    // Anchors and pivot sit in the parent's top-left corner, so x and y measure from there to the
    // box's own top-left corner. The interface's y axis points up, hence the minus sign: a box at
    // (20, 8) gets the position (20, -8).
    t->anchorMin = t->anchorMax = {0, 1};
    t->pivot = {0, 1};
    t->anchoredPosition = {x, -y};
    t->sizeDelta = {w, h};
    return go;
}

void Fill(GameObject* go, const Color& c) {
    auto* img = go->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = false;
}

void Label(GameObject* parent, const std::string& text, float x, float y, float w, float h, int size = 22,
           TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* go = Box(parent, "label", x, y, w, h);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = kInk;
    t->alignment = align;
    t->raycastTarget = false;
}

Sheet NewSheet(const std::string& file, int w, int h, const std::string& title) {
    // The root is created without a parent, so each sheet is a tree of its own that main can
    // switch on and off by this one object.
    Sheet s{file, GameObject::Create(file), w, h};
    s.root->transform()->sizeDelta = {float(w), float(h)};
    Fill(s.root, kSheetBackground);
    // The title takes y 8 to 52. That is why the sheets below start their first row at 60, and why
    // every height passed in here begins with 60.
    Label(s.root, title, 20, 8, float(w) - 40, 44, 30, TextAnchor::MiddleLeft);
    return s;
}

// A doll view inside a clipped cell showing `crop` of the doll canvas at `scale`.
DollImage* DollCell(GameObject* parent, float x, float y, const Crop& crop, float scale) {
    // The cell has the size of the scaled crop, not of the whole doll: kHead (400 x 380) at 0.72
    // gives a cell of 288 x 273.6.
    GameObject* cell = Box(parent, "cell", x, y, crop.w * scale, crop.h * scale);
    Fill(cell, kCellBackground);
    // The complete doll is built and scaled whatever the crop is, so without the mask the parts
    // outside the crop would be drawn over the neighbouring cells.
    cell->AddComponent<RectMask2D>();
    GameObject* root = DollViewPrefab::Build(cell);
    RectTransform* t = root->transform();
    t->localScale = {scale, scale, 1};
    // The crop's centre, from the doll's centre, in the doll's y-up space.
    const glm::vec2 centre{crop.x + crop.w / 2 - kCanvasW / 2, kCanvasH / 2 - (crop.y + crop.h / 2)};
    // Moving the doll by the negated centre brings the crop's middle to the cell's middle. The
    // offset is in canvas units and the position in the cell's units, hence the scale. For
    // kWholeDoll it is zero.
    t->anchoredPosition = -centre * scale;
    return DollViewPrefab::ViewOf(root);
}

// A picture fitted into a w x h box by its visible (trimmed) part, keeping its aspect.
void PictureCell(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* cell = Box(parent, "cell_" + name, x, y, w, h);
    Fill(cell, kCellBackground);
    cell->AddComponent<RectMask2D>();
    SpritePtr sprite = Sprite::Load(name);
    if (!sprite) {
        // A missing picture leaves a cell with its name in it and the sheet is still made, so the
        // gap shows up in the PNG. It doesn't count as a failure for the exit code.
        Label(cell, "缺图\n" + name, 0, 0, w, h, 18);
        return;
    }
    const Rect trimmed = sprite->textureRect();  // bottom-left origin on the canvas
    const glm::vec2 canvas = sprite->nativeSize();
    // Subtracting 12 leaves a margin of 6 on each side, and the max with 1 prevents a division by
    // zero for a picture with nothing visible. A visible part of 100 x 50 in a 200 x 160 cell
    // gives min(1.88, 2.96) = 1.88, so small pictures are also enlarged.
    const float scale = std::min((w - 12) / std::max(1.0f, trimmed.width), (h - 12) / std::max(1.0f, trimmed.height));
    GameObject* pic = GameObject::Create(name, cell);
    RectTransform* t = pic->transform();
    // The object gets the size of the full scaled canvas although only the trimmed part was
    // fitted. The transparent border may therefore reach past the cell, which the mask cuts off.
    t->sizeDelta = canvas * scale;
    // Offset of the visible part's middle from the canvas middle. Both values have a bottom-left
    // origin here, so no y flip is needed as it is in DollCell.
    const glm::vec2 centre = trimmed.center() - canvas * 0.5f;
    t->anchoredPosition = -centre * scale;
    auto* img = pic->AddComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
}

// Returns by value, so each caller gets its own array to change and the shared default is
// untouched.
CategoryArray DefaultOutfit() { return DollDecoreData::DEFAULT_SELECTED_ITEM_ID; }

bool IsFace(int c) {
    return c == int(DollItemType::eye) || c == int(DollItemType::eyebrow) || c == int(DollItemType::lip) ||
           c == int(DollItemType::subface);
}

// Makes one sheet per category and one cell per item, with the item put over the default outfit. A
// category with no list or an empty one gets no sheet, so the file numbers can have gaps.
std::vector<Sheet> CatalogueSheets(const DollCatalog& catalog) {
    std::vector<Sheet> sheets;
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const ListSpriteData* list = catalog.decoreConfig.GetList(c);
        if (!list || list->Count() == 0) continue;
        const bool face = IsFace(c);
        // The default jeans cover most of the socks and shoes: show the legs without them too.
        const bool legs = c == int(DollItemType::sock) || c == int(DollItemType::shoe);
        const Crop crop = face ? kHead : kWholeDoll;
        const float scale = face ? 0.72f : 0.4f;
        // Chosen so that the legs crop comes out exactly as tall as the whole doll beside it:
        // kLegs.h * legScale equals kCanvasH * scale. Both views can then share the one cell
        // height ch.
        const float legScale = kCanvasH * scale / kLegs.h;
        const float dollW = crop.w * scale;
        // For socks and shoes a cell is two views wide, the dressed doll and the close-up of the
        // legs, with no gap between them. That is also why those sheets have 3 columns and the
        // others 6.
        const float cw = dollW + (legs ? kLegs.w * legScale : 0), ch = crop.h * scale;
        const int columns = legs ? 3 : 6;
        // Integer division rounded up: 13 items in 6 columns give (13 + 5) / 6 = 3 rows. The other
        // sheets count their rows the same way.
        const int rows = (list->Count() + columns - 1) / columns;
        const float pad = 16, labelH = 30;
        char file[64];
        // The two-digit category number comes first in the file name, so a directory listing keeps
        // the sheets in category order.
        std::snprintf(file, sizeof file, "doll_%02d_%s.png", c, DollItemTypeName(c).c_str());
        Sheet s = NewSheet(file, int(pad + columns * (cw + pad)), int(60 + rows * (ch + labelH + pad) + pad),
                           "默认娃娃穿上每一件 " + DollItemTypeName(c) + "(" + std::to_string(list->Count()) + ")");
        for (int i = 0; i < list->Count(); ++i) {
            const float x = pad + float(i % columns) * (cw + pad);
            const float y = 60 + float(i / columns) * (ch + labelH + pad);
            DollImage* doll = DollCell(s.root, x, y, crop, scale);
            CategoryArray sel = DefaultOutfit();
            // An item's id is its position in the category's list, so the loop index can go
            // straight into the selection.
            sel[static_cast<size_t>(c)] = i;
            doll->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
            if (legs) {
                DollImage* bare = DollCell(s.root, x + dollW, y, kLegs, legScale);
                // -1 leaves a slot empty. The second view keeps the same sock or shoe and the rest
                // of the outfit, and drops only the trousers.
                sel[static_cast<size_t>(DollItemType::pant)] = -1;
                bare->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
            }
            // Indexed by the numeric value of the item's condition, so the order here has to
            // follow the enum, and a condition added there needs an entry here and in
            // HairStylesSheet.
            const char* cond[] = {"免费", "视频", "奖励"};
            Label(s.root, list->GetSprite(i) + "  " + cond[int(list->GetCondition(i))], x, y + ch, cw, labelH, 20);
        }
        sheets.push_back(s);
    }
    return sheets;
}

// Draws one whole doll per colour preset, wearing the same two hair pieces each time, so that the
// colour is the only thing that differs between cells.
Sheet HairSheet(const DollCatalog& catalog) {
    const auto& presets = catalog.hairColorPresets;
    const float scale = 0.4f, cw = kCanvasW * scale, ch = kCanvasH * scale, pad = 16, labelH = 30;
    const int columns = 7;
    const int rows = (int(presets.listHairColors.size()) + columns - 1) / columns;
    Sheet s = NewSheet("hair_colors.png", int(pad + columns * (cw + pad)), int(60 + rows * (ch + labelH + pad) + pad),
                       "发色预设(前发 0 + 后发 0)");
    for (size_t k = 0; k < presets.listHairColors.size(); ++k) {
        const float x = pad + float(k % columns) * (cw + pad), y = 60 + float(k / columns) * (ch + labelH + pad);
        DollImage* doll = DollCell(s.root, x, y, kWholeDoll, scale);
        CategoryArray sel = DefaultOutfit();
        // Back hair 0 is set explicitly, whatever the default outfit holds there, so that each
        // preset is seen on long hair as well as on the fringe.
        sel[static_cast<size_t>(DollItemType::backhair)] = 0;
        doll->UpdateSkinWithData(sel, presets.listHairColors[k], nullptr);
        // The names are a separate list that may be shorter than the colours. A colour beyond its
        // end is still drawn, with an empty label.
        Label(s.root, k < presets.names.size() ? presets.names[k] : "", x, y + ch, cw, labelH, 20);
    }
    return s;
}

// Every front hair alone and every back hair (under the first front hair), each in the lightest
// preset and in a dark one: the silhouettes side by side, and the dark tint's shine and outline.
Sheet HairStylesSheet(const DollCatalog& catalog, int category, const std::string& file) {
    const auto& presets = catalog.hairColorPresets;
    const ListSpriteData* list = catalog.decoreConfig.GetList(category);
    const bool front = category == int(DollItemType::fronthair);
    // Front hair is framed around the head, and back hair needs a taller frame because it can fall
    // far down the body. The smaller scale for back hair keeps its cells from growing with the
    // frame.
    const Crop crop = front ? Crop{60, 20, 480, 520} : Crop{40, 20, 520, 900};
    const float scale = front ? 0.42f : 0.3f;
    const float cw = crop.w * scale, ch = crop.h * scale, pad = 14, labelH = 30;
    // With no list the count is 0: the sheet then holds only its title, and the loop below that
    // reads the list doesn't run.
    const int n = list ? list->Count() : 0;
    const int columns = 4;
    const int rows = (n + columns - 1) / columns;
    // the lightest preset is white (cream hair); the dark one is the first (black-brown)
    const Color light = Color::white();
    // Without any preset the dark colour falls back to white, and both views of a style look the
    // same.
    const Color dark = presets.listHairColors.empty() ? Color::white() : presets.listHairColors.front();
    // A column holds the light and the dark view side by side, so it is 2 * cw wide and the
    // padding comes only after the pair.
    Sheet s = NewSheet(file, int(pad + columns * (2 * cw + pad)), int(60 + rows * (ch + labelH + pad) + pad),
                       std::string(front ? "前发" : "后发") + "造型 · 浅色与深色(" + std::to_string(n) + ")");
    for (int i = 0; i < n; ++i) {
        const float x = pad + float(i % columns) * (2 * cw + pad), y = 60 + float(i / columns) * (ch + labelH + pad);
        for (int k = 0; k < 2; ++k) {
            DollImage* doll = DollCell(s.root, x + float(k) * cw, y, crop, scale);
            CategoryArray sel = DefaultOutfit();
            // Front hair is shown with the back hair removed, so nothing behind it blurs its
            // outline. For back hair the front slot keeps the value of the default outfit.
            if (front) {
                sel[static_cast<size_t>(DollItemType::backhair)] = -1;
            } else {
                sel[static_cast<size_t>(DollItemType::backhair)] = i;
            }
            sel[static_cast<size_t>(category)] = i;
            doll->UpdateSkinWithData(sel, k == 0 ? light : dark, &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        }
        const char* cond[] = {"免费", "视频", "奖励"};
        Label(s.root, list->GetSprite(i) + "  " + cond[int(list->GetCondition(i))], x, y + ch, 2 * cw, labelH, 20);
    }
    return s;
}

// Every eye on every skin tone (rows), so that a face can be checked on the darkest skin.
Sheet FacesBySkinSheet(const DollCatalog& catalog) {
    const ListSpriteData* eyes = catalog.decoreConfig.GetList(int(DollItemType::eye));
    const int skins = int(catalog.armsUIConfig.listSkinColors.size());
    const int n = eyes ? eyes->Count() : 0;
    const float scale = 0.45f, cw = kHead.w * scale, ch = kHead.h * scale, pad = 10, nameW = 110;
    // The width is the column of skin names plus one cell per eye. The last 40 in the height is
    // for the eye names under the bottom row, which are 30 high. With 5 skins that is 60 + 5 * 181
    // + 40 = 1005.
    Sheet s = NewSheet("faces_by_skin.png", int(nameW + n * (cw + pad) + pad), int(60 + skins * (ch + pad) + 40),
                       "每种肤色上的每双眼睛");
    for (int k = 0; k < skins; ++k) {
        const float y = 60 + float(k) * (ch + pad);
        Label(s.root, "skin_0" + std::to_string(k), pad, y, nameW - pad, ch, 22, TextAnchor::MiddleLeft);
        for (int i = 0; i < n; ++i) {
            DollImage* doll = DollCell(s.root, nameW + float(i) * (cw + pad), y, kHead, scale);
            CategoryArray sel = DefaultOutfit();
            // Rows follow the list of skin colours, and the row number is used directly as the
            // item id of the skin category.
            sel[static_cast<size_t>(DollItemType::skin)] = k;
            sel[static_cast<size_t>(DollItemType::eye)] = i;
            doll->UpdateSkinWithData(sel, catalog.hairColorPresets.listHairColors.empty()
                                              ? Color::white()
                                              : catalog.hairColorPresets.listHairColors.front(),
                                     &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        }
    }
    // Each column is named once, below the last skin row, since the same eye runs down the whole
    // column.
    for (int i = 0; i < n; ++i)
        Label(s.root, eyes->GetSprite(i), nameW + float(i) * (cw + pad), 60 + float(skins) * (ch + pad), cw, 30, 20);
    return s;
}

Sheet PremiumSheet(const DollCatalog& catalog) {
    // Collects, per character id, every way a doll is handed out. The entries are appended, so a
    // doll that appears in several lists shows all of them, and each word starts with a space to
    // keep them apart.
    std::map<int, std::string> roles;
    for (const auto& d : catalog.signinCharacters) roles[d->characterId] += " 签到";
    // For a wardrobe cell the Halloween mark is tested first and hides the other two labels. Only
    // the remaining cells are split into obtainable and hidden.
    for (const auto& cell : catalog.wardrobeCells)
        roles[cell.premiumCharacterData->characterId] +=
            cell.isHalloweenCell ? " 万圣节" : cell.premiumCharacterData->canGotInWardrobe ? " 衣柜" : " 衣柜(隐藏)";
    for (const auto& d : catalog.listLockedSkins) roles[d->characterId] += " 礼物";

    const float scale = 0.45f, cw = kCanvasW * scale, ch = kCanvasH * scale, pad = 20, labelH = 60;
    // Four icons and the three gaps of 4 between them fill exactly the width of the doll above.
    const float icon = (cw - 3 * 4) / 4;  // 4 + 3 icons in two rows under the doll
    // Height of one doll with its caption and two rows of icons. That leaves room for eight
    // rewards; a ninth would start a third row and run into the next doll's block.
    const float block = ch + labelH + 2 * (icon + 4);
    const int columns = 6;
    const int rows = (int(catalog.premiumCharacters.size()) + columns - 1) / columns;
    Sheet s = NewSheet("premium_dolls.png", int(pad + columns * (cw + pad)), int(60 + rows * (block + pad) + pad),
                       "高级娃娃与奖励(" + std::to_string(catalog.premiumCharacters.size()) + ")");
    for (size_t k = 0; k < catalog.premiumCharacters.size(); ++k) {
        const PremiumDollScriptable& p = *catalog.premiumCharacters[k];
        const float x = pad + float(k % columns) * (cw + pad), y = 60 + float(k / columns) * (block + pad);
        DollImage* doll = DollCell(s.root, x, y, kWholeDoll, scale);
        CategoryArray sel = p.itemIds;  // the asset stays as authored
        doll->UpdateSkinWithData(sel, p.hairColor, nullptr);
        // Looking up the role with [] adds an empty text for a doll that is in none of the lists,
        // so its second line just stays blank.
        Label(s.root, p.skinName + " #" + std::to_string(p.characterId) + "\n" + roles[p.characterId], x, y + ch, cw,
              labelH, 20);
        for (size_t r = 0; r < p.rewardItemsSprite.size(); ++r) {
            // Fills the icons row by row: reward 5, counted from 0, lands in column 1 of the
            // second row.
            const float ix = x + float(r % 4) * (icon + 4), iy = y + ch + labelH + float(r / 4) * (icon + 4);
            PictureCell(s.root, "icon_item_" + p.rewardItemsSprite[r], ix, iy, icon, icon);  // as a reward screen shows them
        }
    }
    return s;
}

// Every arm template on every skin, worn with its garment, cropped to the upper body.
std::vector<Sheet> ArmSheets(const DollCatalog& catalog) {
    // Works in two passes: the rows of both files are first gathered by name, category and item,
    // and then each file is drawn with a row per garment and a column per skin tone.
    std::vector<Sheet> sheets;
    const auto& arms = catalog.armsUIConfig;
    const int skins = int(arms.listSkinColors.size());
    struct Row {
        std::string name;
        int category;  // -1: the default arm
        int item;
    };
    // The order matters: the loop below adds dresses to entry 1 and outcoats to entry 0. Entry 0
    // begins with the bare default arm, as a reference above the sleeves.
    std::vector<std::pair<std::string, std::vector<Row>>> groups = {{"arms_default_outcoat.png", {{"arm_default", -1, -1}}},
                                                                     {"arms_dress.png", {}}};
    // Names of the templates for the lower and the upper arm together. A garment counts as having
    // a template if its sprite name is in either list.
    std::set<std::string> templates;
    for (const auto* list : {&arms.listArmsBottom, &arms.listArmsTop})
        for (const ArmTemplate& t : *list) templates.insert(t.name);
    for (int c : {int(DollItemType::outcoat), int(DollItemType::dress)}) {
        const ListSpriteData* list = catalog.decoreConfig.GetList(c);
        for (int i = 0; list && i < list->Count(); ++i) {
            const std::string& name = list->GetSprite(i);
            // A garment without a template isn't left out. Its row is marked in the label, so it
            // can be told apart from the ones whose arms are drawn to fit.
            groups[c == int(DollItemType::dress) ? 1 : 0].second.push_back(
                {name + (templates.count(name) ? "" : "(无手臂模板)"), c, i});
        }
    }
    const float scale = 0.5f, cw = kUpperBody.w * scale, ch = kUpperBody.h * scale, pad = 12, nameW = 190;
    for (auto& [file, rows] : groups) {
        Sheet s = NewSheet(file, int(nameW + pad + skins * (cw + pad)), int(60 + rows.size() * (ch + pad) + pad),
                           "手臂模板 × 每种肤色");
        for (size_t r = 0; r < rows.size(); ++r) {
            const float y = 60 + float(r) * (ch + pad);
            Label(s.root, rows[r].name, pad, y, nameW - pad, ch, 22, TextAnchor::MiddleLeft);
            for (int k = 0; k < skins; ++k) {
                DollImage* doll = DollCell(s.root, nameW + pad + float(k) * (cw + pad), y, kUpperBody, scale);
                CategoryArray sel = DefaultOutfit();
                sel[static_cast<size_t>(DollItemType::skin)] = k;
                // The category -1 of the default arm row must not reach the array as an index.
                // That row keeps the default outfit and changes only the skin.
                if (rows[r].category >= 0) sel[static_cast<size_t>(rows[r].category)] = rows[r].item;
                doll->UpdateSkinWithData(sel, Color::white(), nullptr);
            }
        }
        sheets.push_back(s);
    }
    return sheets;
}

// ---- themed sets -------------------------------------------------------------------------------

// A themed set: its pieces, and a styled look (the set with a matching hair, face and hair colour).
struct ThemedSet {
    const char* name;
    // Pairs of category and item id. The ids are positions in the category's list, the same
    // numbers CatalogueSheets counts, so inserting or moving an entry there changes what a set
    // wears.
    std::vector<std::pair<DollItemType, int>> pieces;
    std::vector<std::pair<DollItemType, int>> styled;  // added to the pieces for the styled look
    // Colour as 0xRRGGBB. SetsSheet uses it only for the styled doll; the plain one keeps white.
    uint32_t hair;
};

const std::vector<ThemedSet>& ThemedSets() {
    using T = DollItemType;
    // Built on the first call and kept until the program ends, which is why a reference to it can
    // be returned.
    static const std::vector<ThemedSet> sets = {
        {"魔法少女", {{T::hat, 8}, {T::dress, 12}, {T::shoe, 10}, {T::bag, 6}, {T::wing, 6}},
         {{T::fronthair, 14}, {T::backhair, 12}, {T::eye, 12}, {T::eyebrow, 0}}, 0xF8BEE8},
        {"甜美荷叶边", {{T::hat, 9}, {T::dress, 13}, {T::shoe, 11}, {T::bag, 7}, {T::neckbow, 6}},
         {{T::fronthair, 12}, {T::backhair, 10}, {T::eye, 10}, {T::eyebrow, 0}}, 0xEED28D},
        {"哥特", {{T::hat, 10}, {T::dress, 14}, {T::shoe, 12}, {T::bag, 8}, {T::wing, 7}},
         {{T::fronthair, 18}, {T::backhair, 15}, {T::eye, 9}, {T::eyebrow, 7}}, 0x322A33},
        {"偶像舞台", {{T::hat, 11}, {T::insideshirt, 12}, {T::skirt, 10}, {T::shoe, 13}, {T::bag, 9}, {T::neckbow, 7}},
         {{T::fronthair, 13}, {T::backhair, 11}, {T::eye, 11}, {T::eyebrow, 0}}, 0x8CC5FF},
        {"人鱼", {{T::hat, 12}, {T::dress, 15}, {T::shoe, 14}, {T::bag, 10}, {T::wing, 8}},
         {{T::fronthair, 15}, {T::backhair, 13}, {T::eye, 12}, {T::eyebrow, 6}}, 0x9CE7E1},
        {"舞会礼服", {{T::hat, 13}, {T::dress, 16}, {T::shoe, 15}, {T::bag, 11}, {T::neckbow, 8}},
         {{T::fronthair, 16}, {T::backhair, 14}, {T::eye, 7}, {T::eyebrow, 1}}, 0xC48E61},
        {"猫咪", {{T::hat, 14}, {T::outcoat, 8}, {T::shoe, 16}, {T::bag, 12}, {T::wing, 9}},
         {{T::fronthair, 17}, {T::eye, 11}, {T::eyebrow, 7}}, 0x5C3D31},
        {"冬日庆典", {{T::hat, 15}, {T::outcoat, 9}, {T::shoe, 17}, {T::bag, 13}, {T::neckbow, 9}},
         {{T::fronthair, 13}, {T::backhair, 11}, {T::eye, 10}, {T::eyebrow, 6}}, 0x84314F},
    };
    return sets;
}

// The tables of sets and hair styles hold fixed ids, so they are checked here before an id is put
// in a selection or used to look up a sprite name.
bool InCatalogue(const DollCatalog& catalog, DollItemType t, int id) {
    return catalog.decoreConfig.HasItem(static_cast<int>(t), id);
}

// Each set worn on the starter doll (its pieces over the starter outfit), the same set styled (with a
// matching hair, face and colour; a dress or top of the set replaces the starter tee and trousers),
// and the set's pieces.
Sheet SetsSheet(const DollCatalog& catalog) {
    const auto& sets = ThemedSets();
    const float scale = 0.4f, cw = kCanvasW * scale, ch = kCanvasH * scale, pad = 16, labelH = 30;
    // A column holds the plain and the styled doll with a gap of 8 between them.
    const float colW = 2 * cw + 8;
    // Six icons with five gaps of 4 fill the column. The largest set has six pieces, so one with
    // seven would run into the next column.
    const float icon = (colW - 5 * 4) / 6;
    // From top to bottom: the set's name, the two dolls, the caption and the row of piece icons.
    const float block = labelH + ch + labelH + icon;
    const int columns = 4;
    const int rows = (int(sets.size()) + columns - 1) / columns;
    Sheet s = NewSheet("sets.png", int(pad + columns * (colW + pad)), int(60 + rows * (block + pad) + pad),
                       "主题套装(" + std::to_string(sets.size()) + "):默认娃娃穿上 / 搭配发型与表情");
    for (size_t k = 0; k < sets.size(); ++k) {
        const ThemedSet& set = sets[k];
        const float x = pad + float(k % columns) * (colW + pad), y = 60 + float(k / columns) * (block + pad);
        Label(s.root, set.name, x, y, colW, labelH, 24);
        // Two selections start from the same outfit and both receive the pieces. Only the styled
        // one has starter clothes taken off and gets the matching hair and face.
        CategoryArray worn = DefaultOutfit();
        CategoryArray styled = DefaultOutfit();
        std::vector<std::string> missing;
        for (auto [t, id] : set.pieces) {
            if (!InCatalogue(catalog, t, id)) {
                // A piece that isn't in the catalogue is noted for the caption and skipped, so
                // both dolls keep what they wore in that slot.
                missing.push_back(DollItemTypeName(t) + " " + std::to_string(id));
                continue;
            }
            worn[static_cast<size_t>(t)] = id;
            styled[static_cast<size_t>(t)] = id;
            // A dress takes off both the starter top and the trousers, while a top or a skirt
            // takes off only the trousers. A set built on an outcoat keeps both. The top is
            // cleared as the dress is reached, so in a set with a dress and a top the later piece
            // would decide.
            if (t == DollItemType::dress || t == DollItemType::insideshirt || t == DollItemType::skirt) {
                if (t == DollItemType::dress) styled[static_cast<size_t>(DollItemType::insideshirt)] = -1;
                styled[static_cast<size_t>(DollItemType::pant)] = -1;
            }
        }
        // Comes after the pieces, so the styling wins if both name the same category. An id that
        // isn't in the catalogue is passed over without a note in the caption.
        for (auto [t, id] : set.styled)
            if (InCatalogue(catalog, t, id)) styled[static_cast<size_t>(t)] = id;
        DollImage* a = DollCell(s.root, x, y + labelH, kWholeDoll, scale);
        a->UpdateSkinWithData(worn, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        DollImage* b = DollCell(s.root, x + cw + 8, y + labelH, kWholeDoll, scale);
        b->UpdateSkinWithData(styled, Color::FromRGB(set.hair), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        // The caption names the two views only if the set is complete. Otherwise the same line
        // lists the missing pieces by category and id, for example the category name followed by
        // 12.
        Label(s.root, missing.empty() ? "默认娃娃                 搭配" : "缺: " + [&] {
            std::string m;
            for (const auto& v : missing) m += v + " ";
            return m;
        }(), x, y + labelH + ch, colW, labelH, 18);
        const float iy = y + labelH + ch + labelH;
        // Counts only the pieces that are drawn, not the loop steps, so a missing piece leaves no
        // hole in the row of icons.
        int n = 0;
        for (auto [t, id] : set.pieces) {
            if (!InCatalogue(catalog, t, id)) continue;
            PictureCell(s.root, "icon_item_" + catalog.decoreConfig.GetSprite(static_cast<int>(t), id), x + float(n) * (icon + 4), iy,
                        icon, icon);
            ++n;
        }
    }
    return s;
}

// The sets' hair styles in a light and a dark colour, and the new faces.
Sheet SetHairSheet(const DollCatalog& catalog) {
    using T = DollItemType;
    struct Style {
        const char* name;
        // Item ids of the front and back hair. A back of -1 means a style without back hair, as
        // for the short cut below, and isn't treated as missing.
        int front, back;
    };
    const std::vector<Style> styles = {{"公主卷", 12, 10}, {"高马尾", 13, 11}, {"丸子头", 14, 12}, {"侧编发", 15, 13},
                                       {"半扎发", 16, 14}, {"精灵短发", 17, -1}, {"长侧发", 18, 15}};
    const uint32_t colours[] = {0xEED28D, 0x322A33};
    const float scale = 0.36f, cw = kCanvasW * scale, ch = kCanvasH * scale, pad = 14, labelH = 28;
    // Must stay equal to the number of styles: each colour is drawn as a single row without
    // wrapping, so an eighth style would fall outside the sheet.
    const int columns = 7;
    const float faceScale = 0.6f, fw = kHead.w * faceScale, fh = kHead.h * faceScale;
    // Has to match the length of faceItems below, which is indexed with the same counter.
    const int faces = 5;
    // The height is made of two hair rows, one per colour, and one row of faces. The faces have
    // their own cell height fh because they use the head crop at a larger scale.
    Sheet s = NewSheet("sets_hair_faces.png", int(pad + columns * (cw + pad)),
                       int(60 + 2 * (ch + labelH + pad) + (fh + labelH + pad) + pad), "套装发型(浅色 / 深色)与新表情");
    for (int c = 0; c < 2; ++c)
        for (size_t k = 0; k < styles.size(); ++k) {
            const float x = pad + float(k) * (cw + pad), y = 60 + float(c) * (ch + labelH + pad);
            DollImage* doll = DollCell(s.root, x, y, kWholeDoll, scale);
            CategoryArray sel = DefaultOutfit();
            const bool front = InCatalogue(catalog, T::fronthair, styles[k].front);
            // A style meant to have no back hair counts as found, so the label marks it as missing
            // only if its front hair is absent.
            const bool back = styles[k].back < 0 || InCatalogue(catalog, T::backhair, styles[k].back);
            // If the front hair is missing the default fringe stays on, while a missing back hair
            // leaves the slot empty. In both cases the doll is drawn and the label carries the
            // mark.
            if (front) sel[size_t(T::fronthair)] = styles[k].front;
            sel[size_t(T::backhair)] = back ? styles[k].back : -1;
            doll->UpdateSkinWithData(sel, Color::FromRGB(colours[c]), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
            char label[96];
            // The label shows both ids, such as 12/10. The style without back hair reads 17/-1.
            std::snprintf(label, sizeof label, "%s %s%02d/%02d", styles[k].name, front && back ? "" : "缺 ",
                          styles[k].front, styles[k].back);
            Label(s.root, label, x, y + ch, cw, labelH, 18);
        }
    const std::vector<std::pair<T, int>> faceItems = {{T::eye, 10}, {T::eye, 11}, {T::eye, 12}, {T::eyebrow, 6}, {T::eyebrow, 7}};
    for (int k = 0; k < faces; ++k) {
        const float x = pad + float(k) * (fw + pad), y = 60 + 2 * (ch + labelH + pad);
        DollImage* doll = DollCell(s.root, x, y, kHead, faceScale);
        CategoryArray sel = DefaultOutfit();
        // a fringe that leaves the brows clear
        if (InCatalogue(catalog, T::fronthair, 13)) sel[size_t(T::fronthair)] = 13;
        auto [t, id] = faceItems[size_t(k)];
        const bool has = InCatalogue(catalog, t, id);
        // Only the one eye or eyebrow under test changes, so the faces differ in a single feature.
        // If it is missing the default face is drawn and the label says so.
        if (has) sel[size_t(t)] = id;
        doll->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        Label(s.root, (has ? "" : "缺 ") + DollItemTypeName(t) + " " + std::to_string(id), x, y + fh, fw, labelH, 18);
    }
    return s;
}

// Lists pictures by file name without folder or extension, the form in which Sprite::Load takes
// them: a file heart.svg in any subfolder gives heart. A folder that doesn't exist gives an empty
// list, not an error.
std::vector<std::string> PicturesUnder(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::is_directory(dir)) return names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
    // Directory iteration has no fixed order, so without sorting the cells could change places
    // from one machine to the next.
    std::sort(names.begin(), names.end());
    return names;
}

Sheet PictureSheet(const std::string& file, const std::string& title, const std::vector<std::string>& names, float w,
                   float h, int columns) {
    const float pad = 14, labelH = 28;
    // At least one row is reserved, so an empty list still gives a sheet with its title and some
    // blank space.
    const int rows = std::max(1, (int(names.size()) + columns - 1) / columns);
    Sheet s = NewSheet(file, int(pad + columns * (w + pad)), int(60 + rows * (h + labelH + pad) + pad), title);
    for (size_t k = 0; k < names.size(); ++k) {
        const float x = pad + float(k % columns) * (w + pad), y = 60 + float(k / columns) * (h + labelH + pad);
        PictureCell(s.root, names[k], x, y, w, h);
        Label(s.root, names[k], x, y + h, w, labelH, 18);
    }
    return s;
}

// Every item's cell picture at 120 px, a row per category, as a player sees them in the item pages
// (the screens lay the lock, video and NEW marks over them).
Sheet ItemIconsSheet(const DollCatalog& catalog) {
    // The picture itself 120 px wide, in a cell of 150 as the pages have it (80 %).
    constexpr float kIcon = 150, pad = 10, labelH = 24, nameW = 150;
    int columns = 0;
    for (const ListSpriteData& list : catalog.decoreConfig.listDecoreSprites) columns = std::max(columns, list.Count());
    // As many columns as the longest category needs, but at most 12. Longer categories are split
    // over several rows.
    columns = std::min(columns, 12);
    std::vector<std::pair<int, int>> rows;  // category, first item of the row
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const ListSpriteData* list = catalog.decoreConfig.GetList(c);
        // Notes the first item of each row: with 12 columns a category of 30 items gives rows that
        // start at 0, 12 and 24.
        for (int i = 0; list && i < list->Count(); i += columns) rows.push_back({c, i});
    }
    const float rowH = kIcon + labelH + pad;
    Sheet s = NewSheet("item_icons.png", int(nameW + columns * (kIcon + pad) + pad), int(60 + rows.size() * rowH + pad),
                       "物品图标 · 120 px");
    for (size_t r = 0; r < rows.size(); ++r) {
        // The category's list is known to exist here, because only lists with items have put rows
        // into the table.
        const auto [c, first] = rows[r];
        const ListSpriteData* list = catalog.decoreConfig.GetList(c);
        const float y = 60 + float(r) * rowH;
        // Only the first row of a category carries its name. The rows that continue it stay
        // unlabelled, which shows that they belong together.
        if (first == 0) Label(s.root, DollItemTypeName(c), pad, y, nameW - pad, kIcon, 22, TextAnchor::MiddleLeft);
        for (int i = first; i < std::min(list->Count(), first + columns); ++i) {
            const float x = nameW + float(i - first) * (kIcon + pad);
            GameObject* cell = Box(s.root, "cell", x, y, kIcon, kIcon);
            auto* frame = cell->AddComponent<Image>();
            frame->SetSprite("ui_cell_item");
            // Sliced drawing stretches the middle of the frame picture and keeps its corners at
            // their own size, so the border isn't distorted at 150 units.
            frame->type = Image::Type::Sliced;
            frame->raycastTarget = false;
            const std::string name = "icon_item_" + list->GetSprite(i);
            SpritePtr sprite = Sprite::Load(name);
            if (!sprite) {
                Label(cell, "缺图", 0, 0, kIcon, kIcon, 18);
            } else {
                // Inside the cell as the item pages place it: 80 % of the cell.
                GameObject* pic = Box(cell, name, kIcon * 0.1f, kIcon * 0.1f, kIcon * 0.8f, kIcon * 0.8f);
                auto* img = pic->AddComponent<Image>();
                img->sprite = sprite;
                img->preserveAspect = true;
                img->raycastTarget = false;
            }
            char label[32];
            std::snprintf(label, sizeof label, "%02d", i);
            Label(s.root, label, x, y + kIcon, kIcon, labelH, 18);
        }
    }
    return s;
}

// Captures one sheet and writes it as a PNG. The sheet's root must be active, and the other roots
// inactive, when this is called; main sees to both.
bool Save(const Sheet& s, const fs::path& out) {
    RectTransform* t = s.root->transform();
    glm::vec3 corners[4];
    t->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the sheet's
    // size in world units. That size equals width and height, which makes the capture one pixel
    // per unit.
    const Rect area{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    Texture2DPtr picture = Capture::RenderArea(s.root, area, s.width, s.height, kSheetBackground);
    const fs::path path = out / s.file;
    // A failed capture and a failed write are reported alike. The caller counts the failure and
    // goes on with the next sheet.
    if (!picture || !picture->SavePNG(path.string())) {
        std::fprintf(stderr, "contact_sheet: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("%s (%d x %d)\n", path.c_str(), s.width, s.height);
    return true;
}

int LoadEveryDollPicture(const DollCatalog& catalog) {
    int loaded = 0, missing = 0;
    // Adds one to either the loaded or the missing counter. The sprite itself is dropped at once,
    // so only what the loader keeps remains in memory. A name that occurs twice is counted twice.
    auto load = [&](const std::string& name) { (Sprite::Load(name) ? loaded : missing)++; };
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const ListSpriteData* list = catalog.decoreConfig.GetList(c);
        for (int i = 0; list && i < list->Count(); ++i) {
            const std::string& name = list->GetSprite(i);
            load(name);
            // and what the doll view draws with it: the untinted overlays, the eyelids
            if (DollViewPrefab::HasOverlay(c)) load(DollImage::OverlayName(name));
            // An eye has two more pictures, the closed and the happy one, which aren't in the list
            // and are found through names made from the eye's own.
            if (c == int(DollItemType::eye)) {
                load(DollLifeMotion::BlinkPicture(name));
                load(DollLifeMotion::HappyPicture(name));
            }
        }
    }
    for (const auto* arms : {&catalog.armsUIConfig.listArmsBottom, &catalog.armsUIConfig.listArmsTop})
        for (const ArmTemplate& t : *arms)
            for (const std::string& part : t.parts) load(part);
    std::printf("loaded %d doll pictures once (%d missing)\n", loaded, missing);
    // The number of missing pictures becomes the failure count in main, so a single gap makes the
    // program end with 1.
    return missing;
}

// --- the photo editor's catalogue -----------------------------------------------------------------

const char* DecoreConditionName(ItemConditionType c) {
    switch (c) {
        case ItemConditionType::AD: return "视频";
        case ItemConditionType::BUY: return "购买";
        // Every condition other than video and purchase reads as free, including any added later.
        default: return "免费";
    }
}

// A picture at its native size and `scale`, centred at (x, y) from the parent's centre, y up (the
// photo's own coordinates).
Image* Placed(GameObject* parent, const std::string& name, float x, float y, float scale, bool mirror = false) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* t = go->transform();
    // Anchored and pivoted at the middle, unlike Box. Here (0, 0) is the centre of the parent and
    // a positive y goes up.
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {x, y};
    auto* img = go->AddComponent<Image>();
    img->raycastTarget = false;
    img->sprite = Sprite::Load(name);
    // Without a sprite the object keeps its default size. The image is returned all the same, so a
    // caller can still hang a text on a bubble whose picture is missing.
    if (img->sprite) t->sizeDelta = img->sprite->nativeSize();
    // A negative x scale flips the picture from left to right. The size stays native and the scale
    // does the resizing, so children are scaled along with it.
    t->localScale = {mirror ? -scale : scale, scale, 1};
    return img;
}

// A background drawn into a w x h box the way the photo draws it: the listed names stretched once,
// the others tiled at their native size (shrunk by `tileScale`, the box's size against the photo's).
void BackgroundInto(GameObject* box, const std::string& name, bool stretched, float tileScale, const Color& tint) {
    // The image goes on the box itself, not on a child, so the callers don't call Fill on that box
    // first.
    auto* img = box->AddComponent<Image>();
    img->raycastTarget = false;
    img->sprite = Sprite::Load(name);
    img->color = tint;
    if (!stretched) {
        img->type = Image::Type::Tiled;
        // A larger multiplier makes smaller tiles. A preview 270 wide of a photo 1080 wide has a
        // tileScale of 0.25, so the multiplier is 4 and a tile is drawn at a quarter of its size,
        // in proportion to the preview.
        img->pixelsPerUnitMultiplier = 1.0f / tileScale;
    }
}

bool StretchedBackground(const std::string& name) {
    // Decides by name: bg1 and bg_house1 start with bg and are stretched, while a name that
    // contains pattern, or doesn't start with bg, is tiled.
    return name == "bg_plain" || (name.rfind("bg", 0) == 0 && name.find("pattern") == std::string::npos);
}

// Every background as a small phone screen: stretched ones whole, tiles repeated at the size they are
// drawn, the plain colour tinted with a sample colour.
Sheet DecorationBackgroundsSheet(const DecoreCatalog& catalog) {
    const auto& list = catalog.imageDecoreConfig.backgrounds;
    // A quarter of the 1080 x 1920 photo in both directions, so the previews keep its proportions.
    const float w = 270, h = 480, pad = 16, labelH = 30;
    const int columns = 6, rows = (int(list.size()) + columns - 1) / columns;
    Sheet s = NewSheet("decoration_backgrounds.png", int(pad + columns * (w + pad)), int(60 + rows * (h + labelH + pad) + pad),
                       "照片背景(" + std::to_string(list.size()) + ",铺满或平铺)");
    for (size_t k = 0; k < list.size(); ++k) {
        const float x = pad + float(k % columns) * (w + pad), y = 60 + float(k / columns) * (h + labelH + pad);
        GameObject* cell = Box(s.root, "bg_" + list[k].sprite, x, y, w, h);
        cell->AddComponent<RectMask2D>();
        // The tint goes by position, so the plain background has to stay the first entry of the
        // list. All others are drawn in their own colours.
        const Color tint = k == 0 ? Color::FromRGB(0xFBD3E0) : Color::white();
        BackgroundInto(cell, list[k].sprite, StretchedBackground(list[k].sprite), w / 1080.0f, tint);
        Label(s.root, std::to_string(k) + " " + list[k].sprite + "  " + DecoreConditionName(list[k].unlockCondition), x,
              y + h, w, labelH, 20);
    }
    return s;
}

// Stickers, bubbles, furniture, exterior and event pieces, a section each, every picture fitted to its cell.
Sheet DecorationItemsSheet(const DecoreCatalog& catalog) {
    const float w = 230, h = 230, pad = 14, labelH = 28, headH = 50;
    const int columns = 8;
    // Indexed by category. Entry 0 is only a filler, as the loop starts at 1. A new category needs
    // a title here, in the same order.
    const char* titles[] = {"", "贴纸", "对话气泡", "家具", "户外", "节日"};
    float y = 60;
    std::vector<std::pair<int, float>> sections;
    for (int c = 1; c < DecoreItemConfigScriptable::CATEGORY_COUNT; ++c) {
        sections.emplace_back(c, y);
        // The sections are measured first, because the height of the sheet must be known before it
        // is created. Ten items in 8 columns take 2 rows, so their section is 50 + 2 * (230 + 28 +
        // 14) = 594 high.
        const int rows = (catalog.imageDecoreConfig.Count(c) + columns - 1) / columns;
        y += headH + float(rows) * (h + labelH + pad);
    }
    Sheet s = NewSheet("decoration_items.png", int(pad + columns * (w + pad)), int(y + pad), "照片装饰物品");
    for (auto [c, top] : sections) {
        const auto& list = *catalog.imageDecoreConfig.GetList(c);
        Label(s.root, std::string(titles[c]) + "(" + std::to_string(list.size()) + ")", pad, top, 600, headH, 28,
              TextAnchor::MiddleLeft);
        for (size_t k = 0; k < list.size(); ++k) {
            const float x = pad + float(k % columns) * (w + pad), yy = top + headH + float(k / columns) * (h + labelH + pad);
            PictureCell(s.root, list[k].sprite, x, yy, w, h);
            // The label drops the prefix up to the first underscore: sticker_heart becomes heart.
            // For a name without one, find returns npos, which plus 1 wraps to 0, so the whole
            // name is kept.
            Label(s.root, list[k].sprite.substr(list[k].sprite.find('_') + 1) + "  " +
                              DecoreConditionName(list[k].unlockCondition),
                  x, yy + h, w, labelH, 18);
        }
    }
    return s;
}

// What the pickers show: FindSprite of every entry in a 200-unit cell, in catalogue order.
Sheet DecorationPickerSheet(const DecoreCatalog& catalog) {
    const float w = 200, h = 200, pad = 12, labelH = 26, headH = 44;
    const int columns = 11;
    float y = 60;
    std::vector<std::pair<int, float>> sections;
    // Starts at category 0, unlike DecorationItemsSheet, because the picker shows backgrounds too.
    // An empty category takes up only its heading.
    for (int c = 0; c < DecoreItemConfigScriptable::CATEGORY_COUNT; ++c) {
        sections.emplace_back(c, y);
        const int rows = (catalog.imageDecoreConfig.Count(c) + columns - 1) / columns;
        y += headH + float(rows) * (h + labelH + pad);
    }
    Sheet s = NewSheet("decoration_picker_cells.png", int(pad + columns * (w + pad)), int(y + pad),
                       "选择栏里的格子(FindSprite:ic_ 图标或原图)");
    for (auto [c, top] : sections) {
        const auto& list = *catalog.imageDecoreConfig.GetList(c);
        Label(s.root, "decoreId " + std::to_string(c), pad, top, 400, headH, 24, TextAnchor::MiddleLeft);
        for (size_t k = 0; k < list.size(); ++k) {
            const float x = pad + float(k % columns) * (w + pad), yy = top + headH + float(k / columns) * (h + labelH + pad);
            // Both the cell and its label use the name that FindSprite returns, not the entry's
            // own, so the sheet shows whether a separate icon or the original picture was chosen.
            const std::string shown = catalog.decoreIconConfig.FindSprite(list[k].sprite);
            PictureCell(s.root, shown, x, yy, w, h);
            Label(s.root, shown, x, yy + h, w, labelH, 16);
        }
    }
    return s;
}

// Each bubble at its starting scale of 1.5 on a soft backdrop, with two short lines of text at the size
// a bubble's text field would use, to judge the room they leave.
Sheet DecorationBubblesSheet(const DecoreCatalog& catalog) {
    const auto& list = catalog.imageDecoreConfig.bubbleChats;
    const float w = 760, h = 600, pad = 16;
    const int columns = 4, rows = (int(list.size()) + columns - 1) / columns;
    Sheet s = NewSheet("decoration_bubbles.png", int(pad + columns * (w + pad)), int(60 + rows * (h + pad) + pad),
                       "对话气泡 ×1.5,两行文字(57 单位)");
    const char* lines[] = {"今天好开心!\n一起拍照吧", "我最喜欢\n这条裙子", "生日快乐!\n许个愿吧", "哇——\n好漂亮!"};
    for (size_t k = 0; k < list.size(); ++k) {
        const float x = pad + float(k % columns) * (w + pad), y = 60 + float(k / columns) * (h + pad);
        GameObject* cell = Box(s.root, "bubble_cell", x, y, w, h);
        Fill(cell, Color::FromRGB(0xE9E1EF));
        Image* bubble = Placed(cell, list[k].sprite, 0, 0, 1.5f);
        // The text is a child of the bubble and so inherits its scale of 1.5. All sizes below are
        // in the bubble's units: the field of 320 x 150 covers 480 x 225 on the sheet.
        GameObject* text = GameObject::Create("text", bubble->gameObject());
        RectTransform* t = text->transform();
        t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
        // The picture's visible middle: the tail hangs below, so the text sits a little above centre.
        t->anchoredPosition = {0, 14};
        t->sizeDelta = {320, 150};
        auto* label = text->AddComponent<Text>();
        // The four sample texts repeat, so bubble 4, counted from 0, gets the first one again.
        label->text = lines[k % 4];
        label->fontSize = 38;  // 57 units at the bubble's 1.5
        label->color = kInk;
        label->alignment = TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    return s;
}

// Two photos composed as the editor composes them, at full size: the default doll where a new doll
// lands (390 up, its picture 100 below the object at 0.9), with pieces at scale 1 and a bubble at 1.5,
// so that sizes can be judged against the doll.
Sheet DecorationScaleSheet(const DecoreCatalog& catalog) {
    const float w = 1080, h = 1920, pad = 20;
    Sheet s = NewSheet("decoration_scale.png", int(pad + 2 * (w + pad)), int(60 + h + pad), "照片里的比例(娃娃、家具、贴纸、气泡)");
    struct Piece {
        std::string name;
        // Position from the photo's centre with y upwards, as Placed expects it.
        float x, y, scale;
    };
    struct Photo {
        std::string background;
        // Two lists because the doll is created between them: the pieces of the first end up
        // behind it and those of the second in front.
        std::vector<Piece> behind, front;
        std::string bubbleText;
    };
    const Photo photos[] = {
        {"bg_house1",
         {{"furniture_sofa", 120, -80, 1}, {"furniture_floor_lamp", -420, 60, 1}, {"furniture_rug", 0, -700, 1}},
         {{"furniture_plant", 420, -380, 1}, {"sticker_heart", -300, 620, 1}, {"sticker_star", 330, 700, 1}},
         "欢迎来我家!\n坐一会儿吧"},
        {"bg1",
         {{"exterior_tree", -330, 260, 1}, {"exterior_fence", 280, -20, 1}, {"exterior_bench", 300, -420, 1}},
         {{"event_balloons", -380, -300, 1}, {"sticker_butterfly", 360, 720, 1}, {"exterior_flower_bed", 200, -760, 1}},
         "天气真好~\n去野餐吧!"},
    };
    for (int k = 0; k < 2; ++k) {
        const Photo& p = photos[k];
        GameObject* frame = Box(s.root, "photo", pad + float(k) * (w + pad), 60, w, h);
        // Pieces may reach over the photo's edge. The mask cuts them there, so they don't spill
        // into the photo next to it.
        frame->AddComponent<RectMask2D>();
        // Both sample backgrounds are stretched ones, so the tile scale of 1 has no effect here.
        BackgroundInto(frame, p.background, true, 1, Color::white());
        // The order in which the children are created is the order in which they are drawn:
        // background, pieces behind, doll, pieces in front and finally the bubble. Moving one of
        // these steps changes what covers what.
        for (const Piece& piece : p.behind) Placed(frame, piece.name, piece.x, piece.y, piece.scale);
        GameObject* dollObject = GameObject::Create("placed_doll", frame);
        RectTransform* dt = dollObject->transform();
        dt->anchorMin = dt->anchorMax = dt->pivot = {0.5f, 0.5f};
        dt->anchoredPosition = {k == 0 ? -60.0f : 40.0f, float(DollConst::DEFAULT_POSITION_Y)};
        GameObject* doll = DollViewPrefab::Build(dollObject);
        // The doll hangs 100 below its object, so with the object 390 above the photo's centre its
        // own middle is 290 above it.
        doll->transform()->anchoredPosition = {0, -100};
        doll->transform()->localScale = {0.9f, 0.9f, 1};
        CategoryArray sel = DefaultOutfit();
        DollViewPrefab::ViewOf(doll)->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        for (const Piece& piece : p.front) Placed(frame, piece.name, piece.x, piece.y, piece.scale);
        Image* bubble = Placed(frame, k == 0 ? "bubble_round" : "bubble_cloud", k == 0 ? 250.0f : -200.0f, 640, 1.5f);
        GameObject* text = GameObject::Create("text", bubble->gameObject());
        RectTransform* t = text->transform();
        t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
        t->anchoredPosition = {0, 14};
        t->sizeDelta = {320, 150};
        auto* label = text->AddComponent<Text>();
        label->text = p.bubbleText;
        // As in DecorationBubblesSheet, the bubble's scale of 1.5 turns 38 into 57 units. A change
        // to the text field should be made in both places.
        label->fontSize = 38;
        label->color = kInk;
        label->alignment = TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    return s;
}

std::vector<Sheet> DecorationSheets(const DecoreCatalog& catalog) {
    return {DecorationBackgroundsSheet(catalog), DecorationItemsSheet(catalog), DecorationPickerSheet(catalog),
            DecorationBubblesSheet(catalog), DecorationScaleSheet(catalog)};
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    bool memoryOnly = false;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        // The option takes the next argument as its value. If it is the last argument the test
        // fails and the call ends in the usage message, as does an unknown option or a second
        // output folder.
        if (a == "--assets" && k + 1 < argc) {
            platform::SetAssetsDir(argv[++k]);
        } else if (a == "--memory") {
            memoryOnly = true;
        } else if (!a.empty() && a[0] != '-' && outDir.empty()) {
            outDir = a;
        } else {
            std::fprintf(stderr, "usage: contact_sheet OUT_DIR [--assets DIR] [--memory]\n");
            return 2;
        }
    }
    // The output folder may be left out only with --memory, which writes no files.
    if (outDir.empty() && !memoryOnly) {
        std::fprintf(stderr, "usage: contact_sheet OUT_DIR [--assets DIR] [--memory]\n");
        return 2;
    }

    platform::DeviceOptions options;
    options.width = 1080;
    options.height = 1920;
    std::string error;
    // Declared before the engine and the sheets, so the device is destroyed after them. The
    // renderer it owns is in use until the call near the end that unsets it.
    auto device = platform::CreateHeadlessDevice(options, &error);
    if (!device) {
        std::fprintf(stderr, "contact_sheet: no offscreen device: %s\n", error.c_str());
        return 1;
    }
    Graphics::SetRenderer(&device->renderer());
    // Problems in the catalogue are printed but don't stop the run, so the sheets can show what
    // did load. They don't change the exit code either. The same holds for the decoration
    // catalogue.
    if (!DollCatalog::Load(platform::DataDir()))
        for (const auto& p : DollCatalog::Get().problems) std::fprintf(stderr, "catalogue: %s\n", p.c_str());
    const DollCatalog& catalog = DollCatalog::Get();
    if (!DecoreCatalog::Load(platform::DataDir()))
        for (const auto& p : DecoreCatalog::Get().problems) std::fprintf(stderr, "decoration catalogue: %s\n", p.c_str());

    int failures = 0;
    {
        // The block ends the engine's life before the renderer is unset below. Without it the
        // engine would be destroyed only when main returns, with no renderer in place.
        Engine engine;
        if (memoryOnly) {
            failures = LoadEveryDollPicture(catalog);
        } else {
            std::error_code ec;
            // With the error code this call doesn't throw. If the folder can't be made, the
            // failure shows up later, when the sheets can't be written.
            fs::create_directories(outDir, ec);
            std::vector<Sheet> sheets = CatalogueSheets(catalog);
            sheets.push_back(HairSheet(catalog));
            sheets.push_back(HairStylesSheet(catalog, int(DollItemType::fronthair), "hair_front_styles.png"));
            sheets.push_back(HairStylesSheet(catalog, int(DollItemType::backhair), "hair_back_styles.png"));
            sheets.push_back(FacesBySkinSheet(catalog));
            sheets.push_back(PremiumSheet(catalog));
            for (Sheet& s : ArmSheets(catalog)) sheets.push_back(s);
            // The lists of interface, icon and loading pictures come from the source tree whose
            // path was set at build time, whatever --assets says.
            const fs::path art = fs::path(DA_SOURCE_DIR) / "assets/art";
            std::vector<std::string> ui = PicturesUnder(art / "ui");
            sheets.push_back(PictureSheet("ui_kit.png", "界面素材", ui, 200, 160, 8));
            sheets.push_back(PictureSheet("ui_icons.png", "图标", PicturesUnder(art / "icons"), 120, 120, 10));
            sheets.push_back(SetsSheet(catalog));
            sheets.push_back(SetHairSheet(catalog));
            sheets.push_back(ItemIconsSheet(catalog));
            sheets.push_back(PictureSheet("loading_backgrounds.png", "加载背景", PicturesUnder(art / "loading"), 270,
                                          480, 5));
            for (Sheet& s : DecorationSheets(DecoreCatalog::Get())) sheets.push_back(s);
            // Sheets are drawn one at a time, each alone in the world.
            for (Sheet& s : sheets) s.root->SetActive(false);
            for (Sheet& s : sheets) {
                s.root->SetActive(true);
                // A sheet that fails is counted and the others are still written.
                failures += Save(s, outDir) ? 0 : 1;
                s.root->SetActive(false);
            }
        }
    }
    Graphics::SetRenderer(nullptr);
    // Exit codes: 0 if everything was written or loaded, 1 for a failed sheet, a missing picture
    // or no device, and 2 for wrong arguments.
    return failures == 0 ? 0 : 1;
}
