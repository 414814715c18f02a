// Removing a doll from the records: the selection never points at a doll that is gone, and no
// doll left is the starter doll of a new install.
#include <gtest/gtest.h>

#include "../core/StoreFixture.h"
#include "core/RecordJson.h"
#include "core/UserData.h"
#include "flow/SavePipeline.h"

namespace {

class DollDeletion : public StoreTest {
protected:
    // The new id is one above the counter, and saving moves the counter on. With the starter as
    // doll 1, the first doll added gets id 2 and the next gets 3.
    DollDecoreDataPtr Add(const std::string& name) {
        auto doll = std::make_shared<DollDecoreData>(UserData::currentCharacterIdCount + 1, name);
        pipeline.SaveNewCharacter(doll);
        return doll;
    }
    SavePipeline pipeline;
};

TEST_F(DollDeletion, TheSelectedDollMovesToTheFirstDollLeft) {
    auto starter = pipeline.m_userData.listCharacters.front();
    auto anna = Add("Anna");
    auto bella = Add("Bella");
    // The selection is kept twice, as a pointer in the pipeline and as an id in UserData. The test
    // sets both by hand, because a removal has to move both together.
    pipeline.m_selectedCharacter = anna;
    UserData::selectedCharacterId = anna->characterId;
    pipeline.RemoveCharacter(anna);
    EXPECT_EQ(pipeline.m_selectedCharacter, starter);
    EXPECT_EQ(UserData::selectedCharacterId, starter->characterId);

    // A doll other than the selected one leaves the selection alone.
    pipeline.RemoveCharacter(starter);
    EXPECT_EQ(pipeline.m_selectedCharacter, bella) << "the starter was selected: the first left now";
    auto cara = Add("Cara");
    pipeline.m_selectedCharacter = bella;
    UserData::selectedCharacterId = bella->characterId;
    pipeline.RemoveCharacter(cara);
    EXPECT_EQ(pipeline.m_selectedCharacter, bella);
    EXPECT_EQ(UserData::selectedCharacterId, bella->characterId);
}

TEST_F(DollDeletion, ASelectionOfTheSameDollReadAgainMovesToo) {
    Add("Anna");
    auto bella = Add("Bella");
    pipeline.SaveData();
    // The copy has Bella's id but another address. Matching by pointer alone would miss it and
    // leave the selection on a removed doll.
    auto before = std::make_shared<DollDecoreData>(*bella);  // the doll as it was before a reload
    pipeline.m_selectedCharacter = before;
    pipeline.RemoveCharacter(bella);
    EXPECT_EQ(pipeline.m_selectedCharacter, pipeline.m_userData.listCharacters.front());
}

TEST_F(DollDeletion, NoDollLeftIsTheStarterDollOfANewInstall) {
    auto anna = Add("Anna");
    // The starter goes first, so that Anna is the last doll and her removal empties the list.
    pipeline.RemoveCharacter(pipeline.m_userData.listCharacters.front());
    pipeline.m_selectedCharacter = anna;
    pipeline.RemoveCharacter(anna);
    pipeline.SaveData();
    // The whole stored text is compared with that of a default record, so a leftover in any stored
    // field would show, not just a wrong doll.
    EXPECT_EQ(UserData::userData.get(), ToJsonText(UserDollData()));
    ASSERT_EQ(pipeline.m_userData.listCharacters.size(), 1u);
    EXPECT_EQ(pipeline.m_selectedCharacter, pipeline.m_userData.listCharacters.front());
    // Anna had id 2 and the counter stays there although only doll 1 is listed, so Bella gets 3.
    EXPECT_EQ(Add("Bella")->characterId, 3) << "ids are not handed out again";
}

TEST_F(DollDeletion, RemovingNothingOrADollNotListedChangesNothing) {
    auto anna = Add("Anna");
    pipeline.m_selectedCharacter = anna;
    pipeline.RemoveCharacter(nullptr);
    // No listed doll has id 99; the two that must remain are the starter and Anna.
    pipeline.RemoveCharacter(std::make_shared<DollDecoreData>(99, "x"));
    EXPECT_EQ(pipeline.m_userData.listCharacters.size(), 2u);
    EXPECT_EQ(pipeline.m_selectedCharacter, anna);
}

}  // namespace
