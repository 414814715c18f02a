// Hair colour: the presets row and the RGB panel with its sliders, values and hex field.
#include "DressUpWorld.h"

#include "dressup/ColorPickerHair.h"
#include "dressup/ColorPickerPanel.h"

namespace {

// Gives the tests both ways of colouring hair: the row of presets and the RGB panel in its popup.
// Both are looked up on each call, and give null while their objects are missing.
class DressUpHair : public DressUpWorld {
protected:
    ColorPickerHair* Presets() { return Node("objHairColorBar") ? Node("objHairColorBar")->GetComponent<ColorPickerHair>() : nullptr; }
    // The search includes inactive objects, so the panel can be found even while its popup is
    // closed.
    ColorPickerPanel* Panel() {
        GameObject* popup = controller()->objPopupHairColor.get();
        return popup ? popup->GetComponentInChildren<ColorPickerPanel>(true) : nullptr;
    }
    // The order follows the player's: the hair colour bar opens first, then the RGB popup from it,
    // then half a second passes for it to appear. A failed ASSERT here leaves only this helper, so
    // callers check the panel themselves.
    void OpenPanel() {
        Tap("OnHairColorTapped");
        Tap("OnShowRGB");
        Advance(0.5);
        ASSERT_TRUE(controller()->objPopupHairColor->activeSelf());
    }
};

// A preset goes to the doll, the saved data, the history and the mark in one tap. The second tap
// on the same preset finds the colour already worn and must stop before the history and the change
// mark.
TEST_F(DressUpHair, APresetColoursTheHairOnceAndItsMarkFollows) {
    Launch();
    Tap("OnHairColorTapped");
    ColorPickerHair* presets = Presets();
    ASSERT_TRUE(presets);
    ASSERT_TRUE(presets->gameObject()->activeSelf());
    ASSERT_GE(presets->listHairColors.size(), 10u);
    DollSkinController* c = controller();
    c->hasChangeData = false;
    const size_t history = c->decoreHistory.size();
    Tap("color_0");
    const Color want = presets->listHairColors[0];
    // Only red, green and blue come from the preset. The alpha expected on the doll is 1, whatever
    // the preset's own alpha is.
    EXPECT_EQ(doll()->GetHairColor(), Color(want.r, want.g, want.b, 1));
    EXPECT_FLOAT_EQ(c->data->hairR, want.r);
    EXPECT_EQ(c->decoreHistory.size(), history + 1);
    EXPECT_TRUE(c->hasChangeData);
    EXPECT_TRUE(presets->presetMarks[0]->activeSelf());
    // The preset already worn: no step, no change mark.
    c->hasChangeData = false;
    Tap("color_0");
    EXPECT_EQ(c->decoreHistory.size(), history + 1);
    EXPECT_FALSE(c->hasChangeData);
    // Undo gives the white hair back, and the mark goes to the white preset (or nowhere).
    Tap("undoButton");
    // The row gets a frame to notice that the hair colour was changed by something other than one
    // of its own buttons.
    Frames(1);
    EXPECT_EQ(doll()->GetHairColor(), Color::white());
    EXPECT_FALSE(presets->presetMarks[0]->activeSelf());
}

// The index equal to the size is the first one past the end, and -1 is the one before the start.
// No button sends either, so the method is called directly.
TEST_F(DressUpHair, APresetBeyondTheListDoesNothing) {
    Launch();
    ColorPickerHair* presets = Presets();
    ASSERT_TRUE(presets);
    const size_t history = controller()->decoreHistory.size();
    presets->OnColorTapped(static_cast<int>(presets->listHairColors.size()));
    presets->OnColorTapped(-1);
    EXPECT_EQ(controller()->decoreHistory.size(), history);
    EXPECT_EQ(doll()->GetHairColor(), Color::white());
}

// The panel opens on the colour the doll wears. White is 1.0 in each component, which gives 255 on
// the labels and FF in the hex text.
TEST_F(DressUpHair, ThePanelOnWhiteHairShowsFullValuesAndOnlyTheFrontHairPreview) {
    Launch();
    OpenPanel();
    ColorPickerPanel* p = Panel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isHairColor);
    EXPECT_EQ(p->textValueR->text, "255");
    EXPECT_EQ(p->textValueG->text, "255");
    EXPECT_EQ(p->textValueB->text, "255");
    EXPECT_FLOAT_EQ(p->sliderR->value(), 1.0f);
    EXPECT_FLOAT_EQ(p->sliderB->value(), 1.0f);
    EXPECT_EQ(p->inputHex->text(), "#FFFFFF");
    EXPECT_EQ(EventCount("popup_show_rgb_hair"), 1);
    // The starting doll has no back hair.
    ASSERT_EQ(controller()->listItemIdSelected[At(DollItemType::backhair)], -1);
    EXPECT_FALSE(p->backHair->gameObject()->activeSelf());
    EXPECT_TRUE(p->frontHair->gameObject()->activeSelf());
    // The preview borrows the doll's own front hair sprite, so the player sees the colour on the
    // hairstyle being worn.
    EXPECT_EQ(p->frontHair->sprite, doll()->listDecoreObjects[At(DollItemType::fronthair)]->sprite);
}

// The panel works on its own colour until it is applied. Moving the slider updates the label, the
// hex text and the preview together, while the doll and the history wait for OnYesTapped.
TEST_F(DressUpHair, ASliderMovedWithoutApplyLeavesTheDollThenApplyColoursIt) {
    Launch();
    OpenPanel();
    ColorPickerPanel* p = Panel();
    const size_t history = controller()->decoreHistory.size();
    p->sliderR->SetValue(0.5f);
    // 0.5 times 255 is 127.5, cut down to 127, which is 7F in hex. Rounding up would show 128 and
    // 80.
    EXPECT_EQ(p->textValueR->text, "127");
    EXPECT_EQ(p->inputHex->text(), "#7FFFFF");
    EXPECT_FLOAT_EQ(p->frontHair->color.r, 0.5f);
    EXPECT_EQ(doll()->GetHairColor(), Color::white());
    EXPECT_EQ(controller()->decoreHistory.size(), history);

    Tap("OnYesTapped");
    // The applied colour is the slider's exact 0.5, not the value read back from the label, which
    // would be 127 / 255, about 0.498.
    EXPECT_FLOAT_EQ(doll()->GetHairColor().r, 0.5f);
    EXPECT_FLOAT_EQ(controller()->data->hairR, 0.5f);
    EXPECT_EQ(controller()->decoreHistory.size(), history + 1);
    EXPECT_EQ(EventCount("apply_rgb_color_hair"), 1);
    Advance(0.5);
    EXPECT_FALSE(controller()->objPopupHairColor->activeSelf());
}

// Typing goes through real key events, so the field's focus, its change handling and Return are
// all covered. A valid text moves the sliders as it is typed; an invalid one is replaced when
// Return ends the editing.
TEST_F(DressUpHair, TheHexFieldSetsTheSlidersAndABadTextLeavesTheColour) {
    Launch();
    OpenPanel();
    ColorPickerPanel* p = Panel();
    TapObject(p->inputHex->gameObject());
    ASSERT_TRUE(p->inputHex->isFocused());
    // Seven presses clear the seven characters of #FFFFFF. The second round does the same for
    // #336699.
    for (int i = 0; i < 7; ++i) world().Key("Backspace");
    world().Type("#336699");
    // Checked before Return is pressed: 0x33 is 51, and 51 / 255 is 0.2, so the sliders follow as
    // soon as the text is complete.
    EXPECT_NEAR(p->sliderR->value(), 0x33 / 255.0f, 1e-5f);
    EXPECT_NEAR(p->sliderG->value(), 0x66 / 255.0f, 1e-5f);
    EXPECT_NEAR(p->sliderB->value(), 0x99 / 255.0f, 1e-5f);
    EXPECT_EQ(p->textValueG->text, "102");
    world().Key("Return");
    EXPECT_FALSE(p->inputHex->isFocused());
    EXPECT_EQ(p->inputHex->text(), "#336699");

    // A text that is no colour: the colour stays, the field shows it again.
    TapObject(p->inputHex->gameObject());
    for (int i = 0; i < 7; ++i) world().Key("Backspace");
    // The length is right, but X and Y are not hex digits, so it is the content of the text that
    // is refused.
    world().Type("#12XY56");
    world().Key("Return");
    EXPECT_EQ(p->inputHex->text(), "#336699");
    EXPECT_NEAR(p->currentColor.g, 0x66 / 255.0f, 1e-5f);
    EXPECT_EQ(doll()->GetHairColor(), Color::white());  // nothing applied yet
}

// The panel opens on the worn white and no slider is moved, so applying asks for the same colour.
// As with a preset already worn, that must leave the history and the change mark alone.
TEST_F(DressUpHair, ApplyingTheColourAlreadyWornRecordsNothing) {
    Launch();
    OpenPanel();
    controller()->hasChangeData = false;
    const size_t history = controller()->decoreHistory.size();
    Tap("OnYesTapped");
    EXPECT_EQ(controller()->decoreHistory.size(), history);
    EXPECT_FALSE(controller()->hasChangeData);
}

}  // namespace
