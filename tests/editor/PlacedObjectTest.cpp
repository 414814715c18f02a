// A placed object's gestures through the real event system: dragging with the grab offset, the
// scale handle and its limits, the rotate handle, mirroring, panels closing, the bubble's keyboard;
// then the editor's undo and redo and the desktop's keys and wheel.
#include "EditorFixture.h"

namespace {

// Ids handed to OnImageItemTapped along with an item id. The pair also shows in the placed
// object's name: sticker id 1 with item 1 is placed_1_1. Id 0 is no object at all: the undo test
// uses it to set the background.
constexpr int kStickers = 1, kBubbles = 2;

// The pointers these helpers return are borrowed from the editor. An undo or a Reopen may put
// another object in its place, so the tests fetch it again through Top() after either one.
class PlacedObject : public EditorTest {
protected:
    // A sticker (or bubble) placed from its picker, its panel open, the grace period over.
    DecoreObject* Place(int decoreId, int itemId = 0) {
        // Calls the editor directly instead of tapping the picker, so no release follows the
        // creation. The 0.3 s wait outlasts the 0.2 s in which a release is ignored, and Top() is
        // the new object because a placed object goes in front.
        editor()->OnImageItemTapped(decoreId, itemId);
        Seconds(0.3);
        return Top();
    }
    // Reads y because mirroring negates localScale.x alone; y stays the plain positive size for
    // both facings.
    float ScaleOf(DecoreObject* o) { return o->transform()->localScale.y; }
    // A drag on the scale handle from its centre by `by` screen pixels.
    void DragScale(DecoreObject* o, glm::vec2 by) { DragFrom(Centre(Handle(o, "OnScale")), by); }
    bool KeyboardOpen(DecoreObject* o) { return o->inputText && o->inputText->isFocused(); }
};

TEST_F(PlacedObject, ADragKeepsThePointOfTheObjectUnderTheFingerWhereItWasGrabbed) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    const glm::vec2 centre = Centre(o);
    // An object that snapped its middle to the finger would end at (-170, -170) from the old
    // centre instead of (-200, -150), far outside the 0.6 tolerance. A grab in the exact middle
    // could not tell the two apart.
    const glm::vec2 grab = centre + glm::vec2(30, -20);  // off the middle
    const glm::vec3 before = o->transform()->localPosition();
    DragFrom(grab, {-200, -150});
    const glm::vec2 moved = Centre(o);
    // The grabbed point is under the finger's end: the centre moved by the drag, no jump.
    EXPECT_NEAR(moved.x, centre.x - 200, 0.6f);
    EXPECT_NEAR(moved.y, centre.y - 150, 0.6f);
    EXPECT_NE(o->transform()->localPosition(), before);
    EXPECT_TRUE(editor()->hasChangeData);
    EXPECT_TRUE(o->isDragged);
}

TEST_F(PlacedObject, TheScaleHandleStaysWithinItsLimits) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    // Screen y grows upward in these tests, so {900, -900} pulls the handle right and down, away
    // from the object, and {-3000, 3000} pushes it back through the middle.
    ASSERT_TRUE(Handle(o, "OnScale"));
    // Pulled far out: never 1.5.
    DragScale(o, {900, -900});
    // The upper limit is exclusive and the lower one inclusive, hence LT here and GE further down.
    // The 1.2 floor on the next line fails a handle that hardly moved, which would pass the limit
    // check alone.
    EXPECT_LT(ScaleOf(o), DecoreObject::MAX_ZOOM_SCALE);
    EXPECT_GT(ScaleOf(o), 1.2f) << "the last step short of the limit";
    // Pushed far in, past the anchor: never under 0.35.
    DragScale(o, {-3000, 3000});
    EXPECT_GE(ScaleOf(o), DecoreObject::MIN_ZOOM_SCALE);
    Seconds(0.1);
    EXPECT_TRUE(o->panelOpen()) << "working a handle keeps the panel";
    EXPECT_FALSE(o->isScale);
}

TEST_F(PlacedObject, ScalingAMirroredObjectKeepsItMirrored) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    TapNode(Handle(o, "OnFlip"));
    ASSERT_LT(o->transform()->localScale.x, 0);
    Step();
    DragScale(o, {-60, 60});
    EXPECT_LT(o->transform()->localScale.x, 0);
    // Scaling has to write the new size to both axes and keep the sign of x. Writing the plain
    // size to x would silently undo the flip.
    EXPECT_NEAR(o->transform()->localScale.x, -ScaleOf(o), 1e-5f);
    // Without this a drag that did nothing would pass, since the flip alone already gives x = -y.
    EXPECT_NE(ScaleOf(o), 1.0f);
}

TEST_F(PlacedObject, ABubblePlacedAtOneAndAHalfShrinksButNeverGrowsBackToIt) {
    OpenEditor();
    DecoreObject* o = Place(kBubbles);
    // The bubble starts on the limit that a handle can only approach from below. Once shrunk it
    // can grow again, but stops short of 1.5.
    ASSERT_EQ(ScaleOf(o), 1.5f);
    DragScale(o, {-80, 80});
    const float smaller = ScaleOf(o);
    EXPECT_LT(smaller, 1.5f);
    DragScale(o, {600, -600});
    EXPECT_LT(ScaleOf(o), 1.5f);
    EXPECT_GT(ScaleOf(o), smaller);
}

TEST_F(PlacedObject, TwoFlipsBringItBackAndThePanelIsNeverMirrored) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    const glm::vec3 first = o->transform()->localScale;
    GameObject* panel = o->settingUI.get();
    // Measured once and used for both taps. The second tap only lands on the handle if the flip
    // has not carried the panel over to the other side of the object.
    const glm::vec2 flip = Centre(Handle(o, "OnFlip"));
    TapAt(flip);
    EXPECT_EQ(o->transform()->localScale, glm::vec3(-first.x, first.y, 1));
    // lossyScale includes the parents' scales, so an inherited flip would show here as a negative
    // x.
    EXPECT_GT(panel->transform()->lossyScale().x, 0) << "the panel keeps its look";
    EXPECT_EQ(Centre(Handle(o, "OnFlip")), flip) << "and its place";
    EXPECT_TRUE(o->panelOpen());
    TapAt(flip);
    EXPECT_EQ(o->transform()->localScale, first);
    EXPECT_GT(panel->transform()->lossyScale().x, 0);
}

TEST_F(PlacedObject, TheRotateHandleTurnsTheObjectToFollowThePointer) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    const glm::vec2 centre = Centre(o);
    const glm::vec2 handle = Centre(Handle(o, "OnRotate"));
    const glm::vec2 from = handle - centre;
    // This resting angle is what the rotation is measured against: the object's angle is the
    // pointer's angle around the centre minus 130.
    EXPECT_NEAR(glm::degrees(std::atan2(from.y, from.x)), 130.0f, 0.5f) << "the handle at 130 degrees";
    // Round to straight above the centre: the object turns by 90 - 130 = -40 degrees, absolutely.
    const glm::vec2 target = centre + glm::vec2(0, glm::length(from));
    DragFrom(handle, target - handle, 20);
    EXPECT_NEAR(Degrees(o), -40.0f, 1.0f);
    // The handle went with it, under the pointer.
    const glm::vec2 now = Centre(Handle(o, "OnRotate")) - centre;
    EXPECT_NEAR(glm::degrees(std::atan2(now.y, now.x)), 90.0f, 1.0f);
    EXPECT_TRUE(editor()->hasChangeData);
}

TEST_F(PlacedObject, TappingOneObjectClosesTheOthersPanel) {
    OpenEditor();
    DecoreObject* a = Place(kStickers, 0);
    // Both objects are dragged away from where they were placed, in opposite directions, so that a
    // tap on the centre of one cannot hit the other.
    DragFrom(Centre(a), {-150, -300});
    DecoreObject* b = Place(kStickers, 1);
    DragFrom(Centre(b), {150, 100});
    Seconds(0.1);
    TapAt(Centre(a));
    EXPECT_TRUE(a->panelOpen());
    EXPECT_FALSE(b->panelOpen());
    // b was placed last and so lay in front; selecting a also changes the stacking order.
    EXPECT_EQ(Top(), a) << "brought to the front";
    TapAt(Centre(b));
    EXPECT_TRUE(b->panelOpen());
    EXPECT_FALSE(a->panelOpen());
    // A tap on the empty photo closes it too; the close handle as well.
    const Rect photo = SceneQuery::ScreenRect(Node("//photoWindow"));
    // 30 pixels in from the right and bottom edges, y being the bottom one.
    TapAt({photo.xMax() - 30, photo.y + 30});  // a bare corner of the photo
    EXPECT_FALSE(b->panelOpen());
    TapAt(Centre(b));
    TapNode(Handle(b, "OnDeselect"));
    EXPECT_FALSE(b->panelOpen());
}

TEST_F(PlacedObject, ANewObjectKeepsItsPanelThroughTheReleaseThatMadeIt) {
    OpenEditor();
    DecoreObject* o = nullptr;
    // The release of the picker's tap comes within 0.2 s of the object's creation.
    GameObject* entry = nullptr;
    // Goes through the real picker, unlike Place(), because the release of that very tap is what
    // is being tested.
    bar()->OnDecoreTabClicked(2);
    Step();
    entry = Node("//decore_1_0");
    ASSERT_TRUE(entry);
    const glm::vec2 p = Centre(entry);
    world().Down(p.x, p.y);
    world().Up(p.x, p.y);
    // Read before the next frame: the object already exists when Up returns, and no time has
    // passed since it was made.
    o = Top();
    ASSERT_TRUE(o);
    Step();
    EXPECT_TRUE(o->panelOpen());
    // Later, a tap elsewhere closes it.
    Seconds(0.3);
    const Rect photo = SceneQuery::ScreenRect(Node("//photoWindow"));
    TapAt({photo.xMax() - 30, photo.y + 30});
    EXPECT_FALSE(o->panelOpen());
}

TEST_F(PlacedObject, APlainTapOnABubbleOpensItsKeyboardButTheTapEndingADragDoesNot) {
    OpenEditor();
    DecoreObject* bubble = Place(kBubbles);
    ASSERT_TRUE(bubble->inputText->gameObject()->activeSelf()) << "a bubble always has its text field";
    // A drag also ends with a tap on the bubble. That tap must select without opening the
    // keyboard, so the drag comes first, while the field is still unfocused.
    DragFrom(Centre(bubble), {-120, -80});
    EXPECT_FALSE(KeyboardOpen(bubble));
    EXPECT_TRUE(bubble->panelOpen()) << "the drag's tap still selects it";
    TapAt(Centre(bubble));
    EXPECT_TRUE(KeyboardOpen(bubble));
    world().Type("星星好");
    // The message follows the field while it is still focused; no end of editing is needed for it
    // to be stored.
    EXPECT_EQ(bubble->messageText, "星星好");
    EXPECT_TRUE(editor()->hasChangeData);
    // A sticker never has one.
    DecoreObject* sticker = Place(kStickers);
    // A sticker does have an inputText, but on an inactive object, so a check for null would not
    // tell it from a bubble.
    EXPECT_FALSE(sticker->inputText->gameObject()->activeSelf());
    TapAt(Centre(sticker));
    EXPECT_FALSE(KeyboardOpen(sticker));
}

TEST_F(PlacedObject, AMirroredBubblesTextReadsLeftToRight) {
    OpenEditor();
    DecoreObject* bubble = Place(kBubbles);
    TapNode(Handle(bubble, "OnFlip"));
    ASSERT_LT(bubble->transform()->localScale.x, 0);
    // The field needs a mirror of its own: the two negative factors multiply to a positive x.
    EXPECT_GT(bubble->inputText->transform()->lossyScale().x, 0);
    // Its first letter stays on the left of the picture drawn.
    bubble->inputText->SetText("AB");
    // Saves the flip and the text, then rebuilds from the record. The old bubble pointer is not
    // used past this point.
    editor()->SaveData();
    Reopen();
    DecoreObject* again = Top();
    ASSERT_TRUE(again->isBubble());
    EXPECT_LT(again->transform()->localScale.x, 0);
    EXPECT_GT(again->inputText->transform()->lossyScale().x, 0) << "also composed from the record";
    EXPECT_EQ(again->inputText->text(), "AB");
}

TEST_F(PlacedObject, TheDeleteHandleRemovesTheObject) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    // Placing has already set the flag, so it is cleared to let the last check see the delete
    // alone.
    editor()->hasChangeData = false;
    TapNode(Handle(o, "OnDeleteTapped"));
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(editor()->hasChangeData);
}

TEST_F(PlacedObject, ADollIsHandledThroughItsControlImage) {
    // Added before the editor opens, so that its cell is there to tap.
    AddDoll("Anna");
    OpenEditor();
    Tap("//cell_2");
    Seconds(0.3);
    DecoreObject* doll = Top();
    ASSERT_TRUE(doll && doll->isCharacter());
    // A doll uses its own panel as settingUI, so whatever works through settingUI serves dolls as
    // well. Its position is measured on the control image, not on the object.
    EXPECT_EQ(doll->settingUI.get(), doll->characterSettingUI.get());
    const glm::vec2 centre = Centre(doll->characterControlImage.get());
    DragFrom(centre, {100, -120});
    EXPECT_NEAR(Centre(doll->characterControlImage.get()).x, centre.x + 100, 0.6f);
    EXPECT_FALSE(doll->inputText->gameObject()->activeSelf());
}

// ---- undo, redo and the keys ---------------------------------------------------------------------------

TEST_F(PlacedObject, EveryStepUndoesAndRedoesWithTheButtonsAndTheKeys) {
    OpenEditor();
    // Each gesture below must become exactly one history entry, and a snapshot is taken after each
    // to compare with later.
    const PhotoSnapshot empty = editor()->Snapshot();
    EXPECT_FALSE(editor()->undoButton->interactable);
    DecoreObject* o = Place(kBubbles);  // place
    const PhotoSnapshot placed = editor()->Snapshot();
    DragFrom(Centre(o), {-100, -60});  // move
    const PhotoSnapshot moved = editor()->Snapshot();
    DragScale(o, {-40, 40});  // scale
    const PhotoSnapshot scaled = editor()->Snapshot();
    TapNode(Handle(o, "OnFlip"));  // mirror
    const PhotoSnapshot mirrored = editor()->Snapshot();
    TapAt(Centre(o));
    world().Type("嗨");
    const Rect photo = SceneQuery::ScreenRect(Node("//photoWindow"));
    TapAt({photo.xMax() - 30, photo.y + 30});  // the text ends with a press elsewhere
    const PhotoSnapshot typed = editor()->Snapshot();
    editor()->OnImageItemTapped(0, 2);  // background
    const PhotoSnapshot background = editor()->Snapshot();
    // Place, move, scale, mirror, text and background make six. Typing counts as one step, entered
    // once the field loses focus.
    ASSERT_EQ(editor()->history().size(), 6u);
    EXPECT_TRUE(editor()->undoButton->interactable);

    // The states before each step, newest first. The background snapshot is left out because it is
    // the current state: undo 0 takes the background away and gives typed, undo 5 gives the empty
    // photo.
    const std::vector<PhotoSnapshot> back = {typed, mirrored, scaled, moved, placed, empty};
    for (size_t i = 0; i < back.size(); ++i) {
        if (i % 2 == 0) Chord("Left Ctrl", "Z");
        else TapNode(editor()->undoButton->gameObject());
        EXPECT_EQ(editor()->Snapshot(), back[i]) << "undo " << i;
    }
    EXPECT_FALSE(editor()->undoButton->interactable);
    // Six redos in all: this one gives placed, the button gives moved, and the four chords after
    // it pass scaled, mirrored and typed to end at background.
    Chord("Left Ctrl", "Y");
    EXPECT_EQ(editor()->Snapshot(), placed);
    TapNode(editor()->redoButton->gameObject());
    EXPECT_EQ(editor()->Snapshot(), moved);
    Chord("Left Ctrl", "Y");
    Chord("Left Ctrl", "Y");
    Chord("Left Ctrl", "Y");
    Chord("Left Ctrl", "Y");
    EXPECT_EQ(editor()->Snapshot(), background);
    EXPECT_EQ(editor()->selectedBackgroundId, 2);
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Top()->messageText, "嗨") << "the text came back with the object";
    EXPECT_TRUE(editor()->hasChangeData);
}

TEST_F(PlacedObject, DeletingAndClearingUndo) {
    OpenEditor();
    Place(kStickers, 0);
    Place(kStickers, 1);
    const PhotoSnapshot two = editor()->Snapshot();
    // The object placed last is the selected one, so placed_1_1 goes and placed_1_0 stays.
    Key("Delete");
    EXPECT_EQ(Placed().size(), 1u) << "Delete removes the selected one";
    // Clearing is a single step of its own, so the first undo brings back what was cleared and the
    // second what was deleted.
    editor()->OnClearAll();
    EXPECT_TRUE(Placed().empty());
    Chord("Left Ctrl", "Z");
    Chord("Left Ctrl", "Z");
    EXPECT_EQ(editor()->Snapshot(), two);
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"placed_1_0", "placed_1_1"}));
}

TEST_F(PlacedObject, ArrowsNudgeTheWheelScalesAndShiftWheelTurnsTheSelectedObject) {
    OpenEditor();
    DecoreObject* o = Place(kStickers);
    const glm::vec3 start = o->transform()->localPosition();
    Key("Right");
    Key("Up");
    EXPECT_EQ(o->transform()->localPosition(), start + glm::vec3(10, 10, 0));
    // Injected as a bare key down so that Shift is still held when the next key arrives. It has to
    // be released again, or the wheel below would turn the object instead of scaling it.
    world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Left Shift"));
    Key("Left");
    world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Left Shift"));
    Step();
    EXPECT_EQ(o->transform()->localPosition(), start + glm::vec3(9, 10, 0)) << "Shift: one unit";

    const glm::vec2 over = Centre(o);
    Wheel(over, 2);
    // Two notches take a sticker of size 1 to 1.1, so 0.05 each. Eight more would reach 1.5, so
    // the twenty that follow ask for far more than is allowed.
    EXPECT_NEAR(ScaleOf(o), 1.1f, 1e-4f);
    for (int i = 0; i < 20; ++i) Wheel(over, 1);
    EXPECT_LT(ScaleOf(o), DecoreObject::MAX_ZOOM_SCALE) << "the handle's limits";
    for (int i = 0; i < 40; ++i) Wheel(over, -1);
    // Unlike the upper limit, this one is reached. From just under 1.5 down to 0.35 takes about 23
    // notches, so 40 are plenty.
    EXPECT_NEAR(ScaleOf(o), DecoreObject::MIN_ZOOM_SCALE, 1e-4f);
    world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Left Shift"));
    Wheel(over, 3);
    world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Left Shift"));
    Step();
    // Three notches with Shift held turn it by 5 degrees each.
    EXPECT_NEAR(Degrees(o), 15.0f, 0.01f);
    // Each was a step of its own.
    Chord("Left Ctrl", "Z");
    // One undo takes back the turn and leaves the size at its minimum, so turning was not merged
    // with the scaling before it.
    EXPECT_NEAR(Degrees(Top()), 0.0f, 0.01f);
    EXPECT_NEAR(ScaleOf(Top()), DecoreObject::MIN_ZOOM_SCALE, 1e-4f);
}

TEST_F(PlacedObject, TheKeysLeaveATextBeingTypedAlone) {
    OpenEditor();
    DecoreObject* bubble = Place(kBubbles);
    TapAt(Centre(bubble));
    ASSERT_TRUE(KeyboardOpen(bubble));
    const glm::vec3 at = bubble->transform()->localPosition();
    // Leaves the caret after "ab". Left moves it between the letters and Delete removes the "b"
    // behind it. Had the editor taken the keys, the bubble would have moved by 10 and then been
    // deleted.
    world().Type("ab");
    Key("Left");
    Key("Delete");
    EXPECT_EQ(bubble->transform()->localPosition(), at);
    EXPECT_EQ(Placed().size(), 1u);
    EXPECT_EQ(bubble->messageText, "a") << "the field's own editing";
}

}  // namespace
