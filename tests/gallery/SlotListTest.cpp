// The photo and background slot lists: the cells of a fresh install, locks, the selected photo,
// what each list is built from, records for every slot and the photos made with the new-photo
// action.
#include "GalleryWorld.h"
#include "decoration/BackgroundDecorePopup.h"
#include "decoration/SlotLists.h"
#include "ui/PopupAdVideo.h"

namespace {

class SlotList : public GalleryWorld {};

TEST_F(SlotList, AFreshInstallShowsTenPhotoCellsWithSlotZeroOpen) {
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    const auto cells = list->Cells();
    ASSERT_EQ(cells.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ButtonPhotoPreview* cell = cells[size_t(i)];
        EXPECT_EQ(cell->imageId, i);
        EXPECT_EQ(cell->gameObject()->name, "photo_" + std::to_string(i));
        EXPECT_EQ(cell->isLocked, i != 0) << i;
        EXPECT_EQ(cell->objLockIcon->activeSelf(), i != 0) << i;
        // The name shows in the open label when open and in the locked one while locked.
        Text* shown = i == 0 ? cell->txtmName.get() : cell->txtName.get();
        Text* hidden = i == 0 ? cell->txtName.get() : cell->txtmName.get();
        EXPECT_EQ(shown->text, "Picture " + std::to_string(i));
        EXPECT_TRUE(shown->gameObject()->activeSelf());
        EXPECT_FALSE(hidden->gameObject()->activeSelf());
        EXPECT_TRUE(cell->gameObject()->activeInHierarchy()) << i;
    }
}

}  // namespace
