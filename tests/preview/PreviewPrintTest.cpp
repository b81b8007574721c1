// The preview printed as a view: its name on the page, the plots only on screen.
#include "PreviewFixture.h"

#include "support/PdfText.h"

#include <QPainter>
#include <QPrinter>

TEST_F(PreviewTest, APrintedPreviewShowsOnlyItsName)
{
    Attach(rawPath);
    ASSERT_NE(Quan(), nullptr);
    const QString pdf = env.path("printer/preview.pdf");
    QPrinter printer;
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    Quan()->OnDraw(&painter);
    painter.end();
    EXPECT_EQ(PdfText(pdf).simplified(), "Chro Spec View") << "the only text on the page";

    // On screen the view draws nothing over its panes.
    QImage screen(Quan()->size(), QImage::Format_ARGB32);
    screen.fill(Qt::transparent);
    QPainter onScreen(&screen);
    Quan()->OnDraw(&onScreen);
    onScreen.end();
    QImage blank(screen.size(), screen.format());
    blank.fill(Qt::transparent);
    EXPECT_EQ(screen, blank);
}
