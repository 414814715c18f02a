// The photo editor's scene: composing a photo from its record (stacking, positions, mirrors, what
// lies beyond the catalogue), the background and its colour, templates, clearing, deleting a doll,
// saving, leaving and background editing, with the mends to them.
#include "EditorFixture.h"

namespace {

// These are decoreId values, the first number in names such as placed_1_4. They are not tab
// numbers: stickers are 1 but sit on tab 2, bubbles are 2 on tab 3, and furniture is 3 on tab 6.
constexpr int kBackgrounds = 0, kStickers = 1, kBubbles = 2, kFurniture = 3;

// A negative sx makes the item mirrored. characterId is left at its default, which is what tells
// an item from a doll.
ImageDecoreItemDataPtr Item(int decoreId, int itemId, int x, int y, float sx = 1, float sy = 1, const std::string& text = "") {
    auto item = std::make_shared<ImageDecoreItemData>();
    item->decoreId = decoreId;
    item->itemId = itemId;
    item->posX = x;
    item->posY = y;
    item->scaleX = sx;
    item->scaleY = sy;
    item->messageText = text;
    return item;
}

// A doll is marked by its characterId alone; decoreId, itemId and the scales keep their defaults.
ImageDecoreItemDataPtr Doll(int characterId, int x, int y) {
    auto item = std::make_shared<ImageDecoreItemData>();
    item->characterId = characterId;
    item->posX = x;
    item->posY = y;
    return item;
}

// The helpers below prepare records in two places, the manager's live objects and the text in
// UserData. Call them before the editor opens or reopens, because the scene is composed from the
// records at that moment.
class EditorScene : public EditorTest {
protected:
    // Photo slot 0 holds `items` (front-most first) on background `background`, and is selected.
    void StorePhoto(std::vector<ImageDecoreItemDataPtr> items, int background = 3, glm::vec4 colour = {1, 1, 1, 1}) {
        // The record in slot 0 is changed in place, so whoever already holds this pointer sees the
        // new contents.
        const ImageDecoreDataPtr& photo = manager()->userDecoreData().listImageDatas[0];
        photo->listImageDecoreItems = std::move(items);
        photo->idBackground = background;
        photo->bgColor = colour;
        UserData::selectedPhoto = 0;
        // Written last, once the record is complete, so the stored text and the live record agree.
        // Tests that leave without saving depend on that, as the text is what the records are put
        // back from.
        UserData::userDecoreImageData = ToJsonText(manager()->userDecoreData());
    }
    // Background slot `slot` holds `items` and the editor opens on it.
    void EditBackground(int slot, std::vector<ImageDecoreItemDataPtr> items, int background, glm::vec4 colour = {1, 1, 1, 1}) {
        // The slot must already exist in the list; nothing here adds one.
        const ImageDecoreDataPtr& record = manager()->userBackgroundData().listBackgroundDatas[static_cast<size_t>(slot)];
        record->listImageDecoreItems = std::move(items);
        record->idBackground = background;
        record->bgColor = colour;
        UserData::userBackgroundData = ToJsonText(manager()->userBackgroundData());
        manager()->SetSelectedBackground(record);
        // The flag has to be up before the scene opens, since the editor takes its mode then and
        // keeps it.
        manager()->isBackgroundEdit = true;
    }
    Image* Background() { return editor()->backgroundImage.get(); }
    // Null counts as not showing, so a node that was not found can be passed straight in.
    static bool Showing(GameObject* go) { return go && go->activeInHierarchy(); }
    bool Asking() { return Showing(editor()->objPopupSave.get()); }
};

// ---- composing ---------------------------------------------------------------------------------------

TEST_F(EditorScene, StackingIsKeptThroughSaveAndReopen) {
    OpenEditor();
    editor()->SpawnItem(kStickers, 0);  // A, at the back
    editor()->SpawnItem(kStickers, 1);  // B
    editor()->SpawnItem(kFurniture, 2);  // C, in front
    ASSERT_EQ(Stacking(), (std::vector<std::string>{"placed_1_0", "placed_1_1", "placed_3_2"}));
    editor()->SaveData();
    const auto& saved = manager()->selectedPhoto()->listImageDecoreItems;
    ASSERT_EQ(saved.size(), 3u);
    // C was placed last and comes first in the record, so reopening has to place from the end of
    // the list. Without these two checks, a save and a load that both forgot to reverse would
    // cancel out and still pass.
    EXPECT_EQ(saved[0]->decoreId, kFurniture) << "front-most first";
    EXPECT_EQ(saved[2]->itemId, 0);
    Reopen();
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_1_0", "placed_1_1", "placed_3_2"}));
}

TEST_F(EditorScene, PositionsAreStoredTruncatedTowardZeroAndComeBackThere) {
    OpenEditor();
    DecoreObject* o = editor()->SpawnItem(kStickers, 0);
    // One positive and one negative fraction tell truncation from the other roundings: 12.9 to
    // nearest would be 13, and -7.6 rounded down would be -8.
    o->transform()->SetLocalPosition({12.9f, -7.6f, 0});
    editor()->SaveData();
    // Read from the stored text, not from the live record, so the check covers what was really
    // written.
    const auto stored = StoredPhoto(manager()->selectedPhoto()->imageId);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->listImageDecoreItems.size(), 1u);
    EXPECT_EQ(stored->listImageDecoreItems[0]->posX, 12);
    EXPECT_EQ(stored->listImageDecoreItems[0]->posY, -7);
    Reopen();
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Top()->transform()->localPosition(), glm::vec3(12, -7, 0));
}

TEST_F(EditorScene, NewBubblesComeAtOneAndAHalfOtherItemsAtOneWithTheirPanelOpen) {
    OpenEditor();
    struct Case {
        int decoreId;
        float scale;
    };
    // Categories 4 and 5 have no constant above and are given by number; they follow the scale of
    // 1.
    for (const Case& c : {Case{kBubbles, 1.5f}, Case{kStickers, 1.0f}, Case{kFurniture, 1.0f}, Case{4, 1.0f}, Case{5, 1.0f}}) {
        DecoreObject* o = editor()->SpawnItem(c.decoreId, 0);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->transform()->localScale, glm::vec3(c.scale, c.scale, 1)) << c.decoreId;
        // The place does not depend on what is there already: all five land on the same spot, each
        // in front of the one before.
        EXPECT_EQ(o->transform()->localPosition(), glm::vec3(0, 390, 0));
        EXPECT_EQ(o->gameObject()->name, "placed_" + std::to_string(c.decoreId) + "_0");
        // The panel is looked at after a step, not straight after the spawn.
        Step();
        EXPECT_TRUE(o->panelOpen());
        // Its picture at its own size.
        ASSERT_TRUE(o->GetComponent<Image>()->sprite) << c.decoreId;
        EXPECT_EQ(o->transform()->sizeDelta, o->GetComponent<Image>()->sprite->nativeSize());
    }
}

TEST_F(EditorScene, ADollIsPlacedFromItsRecordAndADeletedOneDropsOut) {
    AddDoll("Anna");  // id 2
    // The starter doll has id 1, so Anna gets 2, and 77 belongs to nobody. It stands between the
    // two others to show that dropping it leaves their order alone.
    StorePhoto({Doll(2, 10, 20), Doll(77, 0, 0), Item(kStickers, 1, 0, 0)});
    OpenEditor();
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_1_1", "placed_doll_2"})) << "doll 77 is gone";
    DecoreObject* doll = Top();
    EXPECT_TRUE(doll->isCharacter());
    EXPECT_EQ(doll->transform()->sizeDelta, glm::vec2(1024, 1024));
    GameObject* picture = doll->gameObject()->GetChild(0);
    EXPECT_EQ(picture->name, "characterImage") << "first, under the panel";
    EXPECT_EQ(picture->transform()->localPosition(), glm::vec3(0, -100, 0));
    EXPECT_EQ(picture->transform()->localScale, glm::vec3(0.9f, 0.9f, 1));
    EXPECT_TRUE(doll->characterControlImage->activeSelf());
    EXPECT_FALSE(doll->GetComponent<Image>()->raycastTarget) << "handled through its control image only";
    // The root's own image is all but transparent; the doll is seen through its characterImage
    // child.
    EXPECT_LT(doll->GetComponent<Image>()->color.a, 0.01f);
}

TEST_F(EditorScene, ADollWithoutACellIsDrawnFromItsRecord) {
    // Background editing opens on the backgrounds tab: the doll list is never built, yet a template
    // applied to the photo later (or a photo composed first) must not lose its dolls.
    AddDoll("Anna");
    StorePhoto({Doll(2, 0, 0)});
    // Makes sure no doll list is left from another scene, so the picture can only have been drawn
    // from the doll's record.
    ASSERT_FALSE(TabScrollDoll::instance);
    Open(ScreenType::decore);  // the controller composes before the tab bar builds the doll page
    ASSERT_EQ(Stacking(), (std::vector<std::string>{"placed_doll_2"}));
    EXPECT_TRUE(Top()->gameObject()->Find("characterImage"));
    editor()->SaveData();
    ASSERT_EQ(manager()->selectedPhoto()->listImageDecoreItems.size(), 1u) << "the next save keeps it";
}

TEST_F(EditorScene, RecordsBeyondTheCatalogueArePlacedWithoutAPictureAndKept) {
    // Three different misses: an item number past the end of a known category, a category that
    // does not exist, and a negative item number. The background number 500 is out of range too.
    StorePhoto({Item(kStickers, 999, 5, 6), Item(9, 0, 1, 2), Item(kFurniture, -3, 3, 4)}, 500);
    OpenEditor();
    ASSERT_EQ(Placed().size(), 3u);
    for (DecoreObject* o : Placed()) EXPECT_FALSE(o->GetComponent<Image>()->sprite) << o->gameObject()->name;
    EXPECT_EQ(editor()->selectedBackgroundId, 500);
    editor()->SaveData();
    const auto& saved = manager()->selectedPhoto()->listImageDecoreItems;
    ASSERT_EQ(saved.size(), 3u);
    // The numbers go back as they came, so opening and saving a photo does not lose entries the
    // catalogue cannot show.
    EXPECT_EQ(saved[0]->itemId, 999);
    EXPECT_EQ(saved[1]->decoreId, 9);
    EXPECT_EQ(saved[2]->itemId, -3);
    EXPECT_EQ(saved[2]->posX, 3);
    EXPECT_EQ(manager()->selectedPhoto()->idBackground, 500);
}

TEST_F(EditorScene, AMirroredObjectLoadsMirroredAndStaysSoWhenScaled) {
    StorePhoto({Item(kStickers, 0, 0, 0, -0.8f, 0.8f)});
    OpenEditor();
    DecoreObject* o = Top();
    // The flip state has to be taken from the sign of the stored x scale: -0.8 gives -1.
    EXPECT_EQ(o->xFlip, -1.0f);
    // The new size is combined with xFlip, so 0.6 becomes -0.6 on x. Had xFlip stayed at 1 after
    // loading, this first step would have turned the object back.
    o->SetUniformScale(0.6f);
    EXPECT_EQ(o->transform()->localScale.x, -0.6f) << "the first scale step keeps the mirror";
    o->OnFlip();
    EXPECT_EQ(o->transform()->localScale.x, 0.6f) << "one flip unmirrors it";
    editor()->SaveData();
    EXPECT_EQ(manager()->selectedPhoto()->listImageDecoreItems[0]->scaleX, 0.6f);
}

TEST_F(EditorScene, AReopenedMirroredObjectsPanelAndBubbleTextAreNotMirrored) {
    StorePhoto({Item(kBubbles, 0, 0, 0, -1.5f, 1.5f, "你好"), Item(kStickers, 0, 0, 300, -1, 1)});
    OpenEditor();
    for (DecoreObject* o : Placed()) {
        o->OnTapped();
        Step();
        GameObject* panel = o->settingUI.get();
        ASSERT_TRUE(panel && panel->activeSelf());
        // lossyScale includes the parents' scales. Under a bubble at -1.5 the panel needs a
        // negative x of its own for the product to come out positive.
        EXPECT_GT(panel->transform()->lossyScale().x, 0) << o->gameObject()->name;
        // The rotate handle keeps its place at 130 degrees, left of the top.
        GameObject* rotate = Handle(o, "OnRotate");
        // The angle is measured from the object's centre, with 90 degrees straight up. A panel
        // mirrored along with its object would show the handle at 180 - 130 = 50 degrees, right of
        // the top.
        const glm::vec3 at = rotate->transform()->position() - o->transform()->position();
        EXPECT_NEAR(glm::degrees(std::atan2(at.y, at.x)), 130.0f, 0.5f) << o->gameObject()->name;
    }
    // The bubble comes first in the record, so it is the front-most and the last of the two
    // placed.
    DecoreObject* bubble = Placed()[1];
    ASSERT_TRUE(bubble->isBubble());
    EXPECT_EQ(bubble->inputText->text(), "你好");
    EXPECT_GT(bubble->inputText->transform()->lossyScale().x, 0) << "the text reads left to right";
}

// ---- the background --------------------------------------------------------------------------------

TEST_F(EditorScene, ThePlainBackgroundOpensThePickerWithTheStoredColourOthersTintWhite) {
    const glm::vec4 pink{1.0f, 0.8f, 0.9f, 1.0f};
    StorePhoto({}, 3, pink);
    OpenEditor();
    // Item 0 is the plain background. The photo opens on 3, so this tap is a real change.
    editor()->OnImageItemTapped(kBackgrounds, 0);
    EXPECT_EQ(editor()->selectedBackgroundId, 0);
    EXPECT_EQ(Background()->color, Color(pink.r, pink.g, pink.b, pink.a));
    ASSERT_TRUE(Showing(editor()->objColorPicker.get()));
    auto* picker = editor()->objColorPicker->GetComponentInChildren<ColorPickerPanel>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->currentColor, Color(pink.r, pink.g, pink.b, 1));
    EXPECT_TRUE(editor()->hasChangeData);
    editor()->OnImageItemTapped(kBackgrounds, 2);
    // The stored pink belongs to the plain background only; left on the image, it would tint the
    // picture chosen next.
    EXPECT_EQ(Background()->color, Color::white());
    EXPECT_EQ(Background()->sprite->name(), catalog().GetSprite(kBackgrounds, 2));
}

TEST_F(EditorScene, DefaultPicturesAreStretchedOnceOthersTiledAtOne) {
    OpenEditor();
    // Looked up by name, so the test does not depend on where the catalogue lists them. Both must
    // be above 0, because 0 is the plain background.
    const int bg3 = catalog().Find("bg3").itemId;
    const int tile = catalog().Find("pattern_dots").itemId;
    ASSERT_GT(bg3, 0);
    ASSERT_GT(tile, 0);
    editor()->OnImageItemTapped(kBackgrounds, bg3);
    // Simple draws the picture once over the whole area, while Tiled repeats it.
    EXPECT_EQ(Background()->type, Image::Type::Simple);
    editor()->OnImageItemTapped(kBackgrounds, tile);
    EXPECT_EQ(Background()->type, Image::Type::Tiled);
    EXPECT_EQ(Background()->pixelsPerUnitMultiplier, 1.0f);
    EXPECT_EQ(DecoreSceneController::GetBackgroundPixelPerUnit(bg3), 1.25f);
    EXPECT_TRUE(DecoreSceneController::IsSpecialBackground("bg3"));
}

TEST_F(EditorScene, AColourGoesToTheRecordBeingEditedOnly) {
    // Photo editing: the photo takes it, the template does not.
    StorePhoto({}, 0);
    OpenEditor();
    // Points to the live template, so the later check reads its colour as it is after the change.
    const ImageDecoreDataPtr templ = manager()->selectedBackground();
    const glm::vec4 before = templ->bgColor;
    editor()->ChangeBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    // The colour is in the live record at once, before any save.
    EXPECT_EQ(manager()->selectedPhoto()->bgColor, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(templ->bgColor, before);
    EXPECT_TRUE(editor()->hasChangeData) << "a colour is a change";

    // Background editing: the template takes it, and the picker starts from the template's.
    editor()->SaveData();
    // This yellow differs from the photo's colour, so the picker's starting colour shows which
    // record it was read from.
    EditBackground(2, {}, 0, {0.9f, 0.9f, 0.1f, 1});
    // The mode is fixed when the scene opens, so background editing needs a fresh one.
    Reopen();
    ASSERT_TRUE(editor()->isBackgroundMode());
    const glm::vec4 photoColour = manager()->selectedPhoto()->bgColor;
    editor()->OpenColorPicker();
    Step();
    auto* picker = editor()->objColorPicker->GetComponentInChildren<ColorPickerPanel>();
    EXPECT_EQ(picker->currentColor, Color(0.9f, 0.9f, 0.1f, 1));
    // Stands for choosing a colour in the picker; OnYesTapped then hands on whatever currentColor
    // holds.
    picker->currentColor = Color(0.1f, 0.2f, 0.3f, 1);
    picker->OnYesTapped();
    EXPECT_EQ(manager()->selectedBackground()->bgColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(manager()->selectedPhoto()->bgColor, photoColour) << "the photo keeps its own colour";
}

TEST_F(EditorScene, ATemplateKeepsTheDollsInFrontAndBringsItsBackgroundItemsAndColour) {
    AddDoll("Anna");
    StorePhoto({Doll(2, 0, 0), Item(kStickers, 1, 0, 0), Doll(1, 50, 0)}, 3);
    OpenEditor();
    // The reverse of the record: doll 1 was listed last, so it is at the back, and the sticker
    // lies between the dolls.
    ASSERT_EQ(Stacking(), (std::vector<std::string>{"placed_doll_1", "placed_1_1", "placed_doll_2"}));
    const glm::vec4 mint{0.6f, 0.9f, 0.8f, 1};
    const ImageDecoreDataPtr templ = manager()->userBackgroundData().listBackgroundDatas[4];
    templ->idBackground = 0;
    templ->bgColor = mint;
    templ->listImageDecoreItems = {Item(kFurniture, 1, 0, 0), Item(kFurniture, 2, 0, 0)};
    manager()->SetSelectedBackground(templ);
    // Lowered by hand, so the check further down can only be met by applying the template.
    editor()->hasChangeData = false;
    editor()->ForceChangeBackgroundDecore();
    // The template lists 3_1 before 3_2, front-most first, so from the back they read 3_2, 3_1.
    // The dolls follow them in their old order, 1 behind 2.
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_3_2", "placed_3_1", "placed_doll_1", "placed_doll_2"}))
        << "the photo's sticker is gone, the dolls in their order in front";
    EXPECT_EQ(editor()->selectedBackgroundId, 0);
    EXPECT_EQ(Background()->color, Color(mint.r, mint.g, mint.b, mint.a));
    EXPECT_TRUE(editor()->hasChangeData) << "applying a template is a change";
    editor()->SaveData();
    Reopen();
    // The reopened scene takes its colour from the photo's record, so the template's colour must
    // have been copied there and saved.
    EXPECT_EQ(Background()->color, Color(mint.r, mint.g, mint.b, mint.a)) << "the template's colour came with it";
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_3_2", "placed_3_1", "placed_doll_1", "placed_doll_2"}));
}

// ---- clearing and deleting -----------------------------------------------------------------------------

TEST_F(EditorScene, ClearingEmptiesThePhotoWritesNoRecordAndBackAsks) {
    StorePhoto({Item(kStickers, 1, 0, 0)}, 5);
    OpenEditor();
    Tap("//ShowPopupClearAll");
    Seconds(0.4);
    ASSERT_TRUE(Showing(editor()->objClearPopup.get()));
    Tap("//buttonYesClearPopup");
    Seconds(0.4);
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(editor()->selectedBackgroundId, 0);
    // Clearing changes the scene only; the photo's record still names background 5, which is what
    // makes answering no possible.
    EXPECT_EQ(manager()->selectedPhoto()->idBackground, 5) << "the record waits for a save";
    EXPECT_FALSE(Showing(editor()->objClearPopup.get()));
    Tap("//OnBackTapped");
    Seconds(0.4);
    EXPECT_TRUE(Asking());
    // Not saved: the photo comes back as it was.
    Tap("//OnLeaveSaveNo");
    Seconds(1.5);
    // Leaving loads the editor's scene anew, so editor() is a different object from here on.
    ASSERT_TRUE(editor());
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_1_1"}));
    EXPECT_EQ(editor()->selectedBackgroundId, 5);
}

TEST_F(EditorScene, TheClearButtonBindsItsOwnAnswerAfterADollWasAskedAbout) {
    AddDoll("Anna");
    StorePhoto({Item(kStickers, 1, 0, 0)});
    OpenEditor();
    // The delete question first, declined.
    ASSERT_TRUE(Cell(2));
    // Both questions use the same popup and the same yes button. If the delete answer stayed bound
    // after being declined, the yes below would remove doll 2 instead of clearing the photo.
    Cell(2)->OnDelete();
    Seconds(0.4);
    EXPECT_TRUE(Showing(Node("//imgDeleteDoll"))) << "the doll asked about is shown";
    Tap("//HideClearPopup");
    Seconds(0.4);
    // Then clearing, confirmed: the photo is cleared and the doll stays.
    Tap("//ShowPopupClearAll");
    Seconds(0.4);
    EXPECT_FALSE(Showing(Node("//imgDeleteDoll"))) << "no doll on the clear question";
    Tap("//buttonYesClearPopup");
    Seconds(0.4);
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(manager()->GetCharacterDataWithId(2)) << "clearing never deletes a doll";
}

TEST_F(EditorScene, DeletingADollAsksThenRemovesItRebuildsTheListAndSaves) {
    AddDoll("Anna");
    AddDoll("Bella");
    OpenEditor();
    // Ids are given in turn after the starter doll: Anna is 2 and Bella 3.
    Cell(3)->OnDelete();
    Seconds(0.4);
    EXPECT_EQ(editor()->txtClearPopup->text, "确定要移除「Bella」吗？\n移除后就找不回来了。");
    Tap("//buttonYesClearPopup");
    Seconds(0.4);
    EXPECT_FALSE(manager()->GetCharacterDataWithId(3));
    // No cell for id 3 means the list was rebuilt, not just the doll's data removed.
    EXPECT_FALSE(Cell(3));
    // The name is searched for in the stored text, which shows that the removal was saved without
    // a tap on the save button.
    EXPECT_EQ(UserData::userData.get().find("Bella"), std::string::npos);
}

// ---- saving ------------------------------------------------------------------------------------------------

TEST_F(EditorScene, ANewEmptyPhotoShowsTheFailedNoticeAndIsNotListed) {
    // A selection of -1 stands for a new photo that is not in the list yet.
    UserData::selectedPhoto = -1;
    OpenEditor();
    EXPECT_TRUE(editor()->isNewPhoto);
    const size_t before = manager()->userDecoreData().listImageDatas.size();
    editor()->SaveData();
    // Nothing was placed, so the save is refused and both the list and the count stay as they
    // were.
    EXPECT_TRUE(Showing(editor()->objSaveFailedNoti.get()));
    EXPECT_EQ(manager()->userDecoreData().listImageDatas.size(), before);
    EXPECT_EQ(UserData::currentPhotoCount, 10);
    editor()->SpawnItem(kStickers, 0);
    editor()->SaveData();
    EXPECT_TRUE(Showing(editor()->objSaveNoti.get()));
    EXPECT_EQ(manager()->userDecoreData().listImageDatas.size(), before + 1);
    EXPECT_EQ(UserData::currentPhotoCount, 11);
    // With the count at 10, the new photo takes 10 as its id and the count moves on to 11. The
    // selection follows, so the next save goes to this photo instead of adding another.
    EXPECT_EQ(UserData::selectedPhoto, 10);
}

TEST_F(EditorScene, EveryEditMarksThePhotoChanged) {
    // The sticker is listed first, so Top() is the sticker; the bubble behind it is there for the
    // text edit.
    StorePhoto({Item(kStickers, 1, 0, 0), Item(kBubbles, 0, 0, 200)});
    OpenEditor();
    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    // The edits call editor() and Top() when they run, not when the list is built, because the
    // scene they act on is replaced before each of them.
    const std::vector<Edit> edits = {
        {"colour", [&] { editor()->ChangeBackgroundColor({0.5f, 0.5f, 0.5f, 1}); }},
        {"template", [&] { editor()->ForceChangeBackgroundDecore(); }},
        {"delete", [&] { Top()->OnDeleteTapped(); }},
        {"bubble text", [&] {
             for (DecoreObject* o : Placed())
                 if (o->isBubble()) o->inputText->SetText("嗨");
         }},
        {"flip", [&] { Top()->OnFlip(); }},
        {"place", [&] { editor()->OnImageItemTapped(kStickers, 2); }},
        {"background", [&] { editor()->OnImageItemTapped(kBackgrounds, 2); }},
        {"clear", [&] { editor()->OnClearAll(); }},
    };
    for (const Edit& e : edits) {
        // A fresh scene for each edit, so a flag raised by one cannot pass for the next.
        Reopen();
        ASSERT_FALSE(editor()->hasChangeData) << e.what;
        e.make();
        EXPECT_TRUE(editor()->hasChangeData) << e.what;
    }
}

TEST_F(EditorScene, NoOtherExitLeavesAChangedPhotoWithoutAsking) {
    StorePhoto({Item(kStickers, 1, 0, 0)});
    OpenEditor();
    editor()->SpawnItem(kStickers, 2);
    // Set by hand, so the test does not rest on a direct SpawnItem call marking the photo.
    editor()->hasChangeData = true;
    Tap("//OnCreateNewPhoto");
    Seconds(0.4);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(UserData::selectedPhoto, 0) << "nothing happens before the answer";
    // Saving first, then the new photo.
    Tap("//OnLeaveSaveYes");
    Seconds(1.5);
    EXPECT_EQ(UserData::selectedPhoto, -1);
    ASSERT_TRUE(editor());
    EXPECT_TRUE(Placed().empty());
    // One sticker stored at the start and one spawned make two.
    EXPECT_EQ(StoredPhoto(0)->listImageDecoreItems.size(), 2u) << "the changed photo was saved";
    // An exit of another screen (a photo cell) goes through the same question.
    editor()->hasChangeData = true;
    bool left = false;
    // LeaveAsking holds the action back until the question is answered; here it runs when the
    // answer is no.
    editor()->LeaveAsking([&] { left = true; });
    EXPECT_FALSE(left);
    EXPECT_TRUE(Asking());
    editor()->OnLeaveSaveNo();
    EXPECT_TRUE(left);
    // Unchanged, it goes at once.
    left = false;
    // Nothing lowers the flag by hand here: the answer just given has already done so, and the
    // action runs without a question.
    editor()->LeaveAsking([&] { left = true; });
    EXPECT_TRUE(left);
}

TEST_F(EditorScene, LeavingWithoutSavingPutsTheRecordsBackAsStored) {
    StorePhoto({Item(kStickers, 1, 0, 0)}, 0, {1, 1, 1, 1});
    OpenEditor();
    editor()->ChangeBackgroundColor({0.3f, 0.3f, 0.9f, 1});
    // Because a colour goes straight into the live record, leaving unsaved has to undo it there;
    // throwing the scene away would not be enough.
    ASSERT_EQ(manager()->selectedPhoto()->bgColor, glm::vec4(0.3f, 0.3f, 0.9f, 1)) << "written at once";
    editor()->BackToHome();
    // Checked before any time passes, so the record is put back by BackToHome itself and not by
    // the scene opening later.
    EXPECT_EQ(manager()->selectedPhoto()->bgColor, glm::vec4(1, 1, 1, 1)) << "dropped";
    Seconds(1.5);
    ASSERT_TRUE(editor());
    // And the quit save afterwards stores nothing of it.
    world().engine.ApplicationQuit();
    // Quitting saves the live records, so a colour left in them would have reached the store here
    // after all.
    EXPECT_EQ(StoredPhoto(0)->bgColor, glm::vec4(1, 1, 1, 1));
}

TEST_F(EditorScene, NothingStoredYetLeavingUnsavedGivesTheFreshPhotosBack) {
    OpenEditor();
    // With no stored text there is nothing to read the photos back from, so leaving has to build
    // the fresh ones again.
    ASSERT_TRUE(UserData::userDecoreImageData.get().empty());
    editor()->ChangeBackgroundColor({0.3f, 0.3f, 0.9f, 1});
    editor()->BackToHome();
    EXPECT_EQ(manager()->selectedPhoto()->bgColor, glm::vec4(1, 1, 1, 1));
    // Compares the pointers, not the contents. A selection still holding the dropped photo would
    // take later edits that a save of the list would miss.
    EXPECT_EQ(manager()->selectedPhoto(), manager()->userDecoreData().listImageDatas[0]);
}

// ---- background editing --------------------------------------------------------------------------------------

TEST_F(EditorScene, BackgroundEditingOpensOnTheBackgroundsTabWithOnlyItsControls) {
    AddDoll("Anna");
    EditBackground(1, {Item(kFurniture, 1, 0, 0)}, 2);
    OpenEditor();
    ASSERT_TRUE(editor()->isBackgroundMode());
    EXPECT_EQ(bar()->lastDecoreIndex, 1);
    // Waits in case a delayed jump to the remembered tab is still to come; a check right after
    // opening would miss it.
    Seconds(0.5);
    EXPECT_EQ(bar()->lastDecoreIndex, 1) << "no jump to the stored tab";
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_3_1"}));
    for (const char* leading : {"OnBackTapped", "OnCreateNewPhoto", "SaveData", "SavePhotoPreview",
                                "OnShareScreenshotTapped", "LoadCharacterDecoreScreen", "tab_0", "featureButtons"}) {
        GameObject* go = Node(std::string("//") + leading);
        // A control may be absent or merely inactive; either way it cannot be tapped.
        EXPECT_TRUE(!go || !go->activeInHierarchy()) << leading << " leads out, hidden";
    }
    for (const char* own : {"OnBackBackgroundEditTapped", "SaveBackgroundDecore", "txtBackgroundEdit", "undoButton"})
        EXPECT_TRUE(Showing(Node(std::string("//") + own))) << own;
}

TEST_F(EditorScene, PhotoSavesDoNothingInBackgroundEditing) {
    StorePhoto({Item(kStickers, 1, 0, 0)});
    EditBackground(1, {Item(kFurniture, 1, 0, 0)}, 2);
    OpenEditor();
    editor()->SpawnItem(kFurniture, 3);
    // Taken after the spawn and just before the saves, so the comparison covers those four calls
    // alone.
    const std::string stored = UserData::userDecoreImageData.get();
    // Every way a photo save is asked for: leaving for the dress-up screen, a reward's try button,
    // another background's edit button, the share popup's done.
    editor()->SaveData();
    editor()->SaveDecoreData();
    editor()->OnSaveToGallery();
    manager()->SaveDataWithImageDecore();
    EXPECT_EQ(UserData::userDecoreImageData.get(), stored);
    // The live photo is checked too: had the scene's furniture been copied into it, the next real
    // save would store it.
    EXPECT_EQ(manager()->userDecoreData().listImageDatas[0]->listImageDecoreItems.size(), 1u);
    EXPECT_EQ(manager()->userDecoreData().listImageDatas[0]->listImageDecoreItems[0]->decoreId, kStickers);
}

TEST_F(EditorScene, TheSceneKeepsItsOwnModeWhenTheFlagChangesBeforeAPhotoSave) {
    // A background cell's edit button sets the flag, then saves the photo being edited.
    StorePhoto({Item(kStickers, 1, 0, 0)});
    OpenEditor();
    editor()->SpawnItem(kStickers, 2);
    // Changed while a photo is open. The editor must go on by the mode it opened with; reading the
    // flag anew would make the save below do nothing.
    manager()->isBackgroundEdit = true;
    editor()->SaveData();
    EXPECT_EQ(StoredPhoto(0)->listImageDecoreItems.size(), 2u) << "the photo still saves";
    EXPECT_FALSE(editor()->isBackgroundMode());
}

TEST_F(EditorScene, LeavingBackgroundEditingUnchangedLandsOnTabFiveWithoutAQuestion) {
    EditBackground(1, {}, 2);
    OpenEditor();
    Tap("//OnBackBackgroundEditTapped");
    EXPECT_FALSE(Showing(editor()->objPopupSaveBackground.get()));
    Seconds(1.5);
    ASSERT_TRUE(editor());
    EXPECT_FALSE(editor()->isBackgroundMode());
    EXPECT_FALSE(manager()->isBackgroundEdit);
    // The move to tab 5 is looked for shortly after the scene has opened, not in the same moment.
    Seconds(0.1);
    EXPECT_EQ(bar()->lastDecoreIndex, 5);
    // Only once: the next opening is the dolls' again.
    Reopen();
    // The request for tab 5 is used up by one opening, after which tab 0 comes first again.
    EXPECT_EQ(bar()->lastDecoreIndex, 0);
}

TEST_F(EditorScene, SavingABackgroundKeepsItsItemsDropsDollsAndAnnouncesIt) {
    AddDoll("Anna");
    EditBackground(1, {}, 2);
    OpenEditor();
    editor()->OnImageItemTapped(kFurniture, 1);
    // Put in by a direct call, since the dolls' tab is hidden in this mode. It is what the save
    // has to leave out.
    editor()->SpawnCharacter(Doll(2, 0, 0));
    Tap("//OnBackBackgroundEditTapped");
    Seconds(0.4);
    ASSERT_TRUE(Showing(editor()->objPopupSaveBackground.get()));
    // Found by its path inside the popup, because the editor's own controls include another node
    // called SaveBackgroundDecore.
    TapNode(editor()->objPopupSaveBackground->Find("content/SaveBackgroundDecore"));
    Seconds(1.5);
    ASSERT_TRUE(editor());
    EXPECT_FALSE(editor()->isBackgroundMode());
    // The notice appears in the photo editor that opens after the save, so the news has to outlive
    // the scene that saved.
    EXPECT_TRUE(Showing(editor()->objSaveNoti.get()));
    UserBackgroundDecoreData stored;
    ReadRecordText(UserData::userBackgroundData.get(), stored);
    // Two objects were placed and one is stored: the furniture stays and the doll is dropped.
    ASSERT_EQ(stored.listBackgroundDatas[1]->listImageDecoreItems.size(), 1u);
    EXPECT_EQ(stored.listBackgroundDatas[1]->listImageDecoreItems[0]->decoreId, kFurniture);
    EXPECT_EQ(events.Count("analytics", "save_background"), 1);
}

TEST_F(EditorScene, CancellingBackgroundEditingDropsItsChanges) {
    EditBackground(1, {Item(kFurniture, 1, 0, 0)}, 0, {0.5f, 0.5f, 0.5f, 1});
    OpenEditor();
    // Two kinds of change: the colour goes into the live template at once, while clearing empties
    // the scene. Cancelling must leave the template with both its old colour and its item.
    editor()->ChangeBackgroundColor({0.1f, 0.9f, 0.1f, 1});
    editor()->OnClearAll();
    Tap("//OnBackBackgroundEditTapped");
    Seconds(0.4);
    Tap("//CancelBackgroundDecore");
    EXPECT_EQ(manager()->userBackgroundData().listBackgroundDatas[1]->bgColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(manager()->userBackgroundData().listBackgroundDatas[1]->listImageDecoreItems.size(), 1u);
}

TEST_F(EditorScene, BackgroundEditingEndsWhenTheSceneIsLeftAnyOtherWay) {
    EditBackground(1, {}, 2);
    OpenEditor();
    manager()->LoadToScene(ScreenType::character, 0.2f);  // a reward's try button, say
    Seconds(1.5);
    ASSERT_EQ(Scene(), ScreenType::character);
    // The flag is lowered by leaving the scene, not by the back button alone. Left up, it would
    // make the next opening start in background editing.
    EXPECT_FALSE(manager()->isBackgroundEdit);
    Open(ScreenType::decore);
    EXPECT_FALSE(editor()->isBackgroundMode());
}

// ---- the pickers -------------------------------------------------------------------------------------------------

TEST_F(EditorScene, AnAdEntryStoredNewShowsTheNewTagAndNoVideoBadge) {
    // Searched for by condition, so the test holds wherever the catalogue lists such items.
    const int item = FirstEntry(kStickers, ItemConditionType::AD);
    ASSERT_GE(item, 0);
    // Stored before the editor opens, so the entry is built from this state.
    UserData::SetImageItemUnlockState(kStickers, item, DollConst::ITEM_NEW_STATE_ID);
    OpenEditor();
    DecoreItemButton* entry = Entry(kStickers, item);
    ASSERT_TRUE(entry);
    // The stored state outweighs the catalogue's condition: an AD item counts as available once it
    // is marked new.
    EXPECT_TRUE(entry->isAvailable);
    EXPECT_FALSE(entry->objAdIcon->activeSelf());
    EXPECT_TRUE(entry->objNewTag->activeSelf());
    entry->OnClick();  // far along the page: its button's operation
    EXPECT_FALSE(entry->objNewTag->activeSelf());
    // The first use turns new into unlocked, so the tag does not come back later.
    EXPECT_EQ(UserData::GetImageItemUnlockState(kStickers, item), DollConst::ITEM_UNLOCKED_STATE_ID);
    EXPECT_EQ(Top()->gameObject()->name, "placed_1_" + std::to_string(item));
    // A locked one shows the video badge.
    const int locked = [&] {
        // Looks for a later AD item, which has no state stored by this test and so is still
        // locked. If there is none, -1 fails the check below.
        for (int i = item + 1; i < catalog().Count(kStickers); ++i)
            if (catalog().GetCondition(kStickers, i) == ItemConditionType::AD) return i;
        return -1;
    }();
    ASSERT_GE(locked, 0);
    DecoreItemButton* other = Entry(kStickers, locked);
    EXPECT_FALSE(other->isAvailable);
    EXPECT_TRUE(other->objAdIcon->activeSelf());
    EXPECT_FALSE(other->objNewTag->activeSelf());
}

TEST_F(EditorScene, BadgesSitOnTheTabOfTheirCategoryAndOpeningItClearsTheFlag) {
    UserData::SetImageDecoreHasNewItem(kBubbles, true);
    UserData::SetImageDecoreHasNewItem(kStickers, true);
    UserData::SetImageDecoreHasNewItem(kFurniture, true);  // no badge for furniture
    OpenEditor();
    // Indexed by tab, not by decoreId, so stickers (1) are looked up at 2 and bubbles (2) at 3.
    const auto& badges = bar()->listDecoreNotices;
    EXPECT_TRUE(badges[3]->activeSelf()) << "bubbles on tab 3";
    EXPECT_TRUE(badges[2]->activeSelf()) << "stickers on tab 2";
    EXPECT_FALSE(badges[4]->activeSelf()) << "not furniture's on the photo list";
    EXPECT_FALSE(badges[6]->activeSelf()) << "furniture carries none";
    Tap("//tab_3");
    EXPECT_FALSE(UserData::IsImageDecoreHasNewItem(kBubbles));
    EXPECT_FALSE(badges[3]->activeSelf());
    // Opening a tab clears the flag of its own category and leaves the others.
    EXPECT_TRUE(UserData::IsImageDecoreHasNewItem(kStickers));
    // A reward while the scene is open lights the tab at once.
    UserData::SetImageItemUnlock(kBubbles, 1, true, true);
    // No reopening and no step in between, so the bar answers the unlock itself. Tab 3 is the one
    // open at this point, and its badge lights all the same.
    EXPECT_TRUE(badges[3]->activeSelf());
}

TEST_F(EditorScene, TheEditorsObjectsCarryTheirKeysInTheirNames) {
    AddDoll("Anna");
    OpenEditor();
    EXPECT_TRUE(Node("//tab_0"));
    EXPECT_TRUE(Node("//tab_8"));
    // Tests find their objects by these names: cell_ with the doll's id, decore_ with category and
    // item, and placed_ likewise for what lies on the photo. Changing the pattern breaks the
    // lookups.
    Tap("//cell_2");
    DecoreObject* doll = Top();
    EXPECT_TRUE(Entry(kStickers, 0));
    EXPECT_EQ(Entry(kStickers, 0)->gameObject()->name, "decore_1_0");
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->gameObject()->name, "placed_doll_2");
    // The handles are found by these names under the object's panel, for dolls as for other
    // objects.
    for (const char* handle : {"OnScale", "OnRotate", "OnFlip", "OnDeleteTapped", "OnDeselect"})
        EXPECT_TRUE(Handle(doll, handle)) << handle;
}

}  // namespace
