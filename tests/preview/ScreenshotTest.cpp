// Not a check: with MEVRICK_PREVIEW_SCREENSHOT naming a file, saves the main window with a run
// attached, so that anyone can look at the previews without a desktop.
#include "PreviewFixture.h"

TEST_F(PreviewTest, Screenshot)
{
    const QString path = qEnvironmentVariable("MEVRICK_PREVIEW_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set MEVRICK_PREVIEW_SCREENSHOT to a .png path";
    Attach(rawPath);
    Command(ID_PAGE_QUAN_IDENTIFICATION);
    Click(Quan(), At(Quan()->ChroSet(), 6.0));
    Pump();
    EXPECT_TRUE(Frame()->grab().save(path));
    Command(ID_VIEW_QUAL);
    QString qual = path;
    qual.replace(".png", "-qual.png");
    EXPECT_TRUE(Frame()->grab().save(qual));
}
