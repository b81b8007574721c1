/*
 * Checks how stored display options are read at start-up and written back at exit when part of
 * them is gone. The options are grouped in settings keys: a key that lacks a value is skipped
 * alone, while a key that is absent altogether turns off reading and writing for the whole set.
 * Two of the tests store a complete set, damage it and start the program again.
 */
#include "support/program/ProgramFixture.h"

class DisplayOptionsTest : public ProgramFixture
{
protected:
    // Runs the program once with complete options of its own, so all ten keys exist.
    void StoreFullSet()
    {
        MakeApp();
        app->m_ChroDisplayOptions.overlay = 2;
        app->m_SpecDisplayOptions.zeroColor = 0x00ff00;
        app->m_SpecDisplayOptions.labelMass = 1;
        app->m_SpecDisplayOptions.yAxesName = "Relative abundance";
        app->SaveDisplayOptions();
        app.reset();
    }
};

// The stored ZeroColor is 0x00ff00, but its neighbour ProfileColor is gone, so the field stays 0
// and the exit writes zeros for both.
TEST_F(DisplayOptionsTest, AKeyWithAMissingValueIsLeftAloneAndWrittenWholeAtExit)
{
    StoreFullSet();
    auto s = env.userSettings();
    s->remove("Mevrick/Display Options/Spec/Colors/ProfileColor");
    s->sync();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->m_bDisplayOptionsInitialised);
    EXPECT_EQ(app->m_ChroDisplayOptions.overlay, 2);
    EXPECT_EQ(app->m_SpecDisplayOptions.yAxesName, "Relative abundance");
    EXPECT_EQ(app->m_SpecDisplayOptions.labelMass, 1);
    EXPECT_EQ(app->m_SpecDisplayOptions.zeroColor, 0u) << "the incomplete key is not read";
    EXPECT_EQ(app->m_ChroDisplayOptions.zoomHigh, 100.0);
    Stop();
    EXPECT_EQ(UserSetting("Mevrick/Display Options/Spec/Colors/ProfileColor").toUInt(), 0u);
    EXPECT_EQ(UserSetting("Mevrick/Display Options/Spec/Colors/ZeroColor").toUInt(), 0u);
}

TEST_F(DisplayOptionsTest, WithAKeyMissingNothingIsReadOrWritten)
{
    StoreFullSet();
    auto s = env.userSettings();
    // QSettings removes everything below a group name, so the whole key goes here, not a single
    // value.
    s->remove("Mevrick/Display Options/Chro/Axes");
    s->sync();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(app->m_bDisplayOptionsInitialised);
    EXPECT_EQ(app->m_ChroDisplayOptions.overlay, 0);
    Stop();
    EXPECT_EQ(UserSetting("Mevrick/Display Options/Chro/Style/Overlay").toInt(), 2) << "not overwritten with zeros";
}

// The first call finds no stored key and must not create one; after StoreFullSet the same call
// stores 4 without waiting for the exit.
TEST_F(DisplayOptionsTest, LabelDecimalsAreWrittenAtOnceAndOnlyIntoAnExistingKey)
{
    ASSERT_TRUE(Start());
    app->SaveSpecLabelDecimals(4);
    EXPECT_FALSE(UserSetting("Mevrick/Display Options/Spec/Labels/LabelDecimals").isValid());
    StoreFullSet();
    ASSERT_TRUE(Start());
    app->SaveSpecLabelDecimals(4);
    EXPECT_EQ(UserSetting("Mevrick/Display Options/Spec/Labels/LabelDecimals").toInt(), 4);
}
