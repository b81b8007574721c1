/*
 * Draws the program's icons with vector calls and lists the toolbar's entries. An id is turned
 * into a drawing function by one of two lookups, and Paint runs that function on a transparent
 * pixmap scaled to a 48-unit square, so the same drawing serves different sizes. The drawings are
 * put together largely from a few shared shapes, which leave their pen, brush or font set on the
 * painter for whatever is drawn next.
 */
#include "resources/Icons.h"

#include "resources/CommandIds.h"
#include "resources/FrameIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// All drawing happens on a 48-unit square; the painter scales it to the asked size.
using Draw = void (*)(QPainter&);

QIcon Paint(Draw draw, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 48.0, size.height() / 48.0);
    draw(p);
    return QIcon(pm);
}

void Tile(QPainter& p, QColor c)
{
    // With a pen 2 wide centred on the edge, the outline covers 1 to 47 and stays inside the
    // 48-unit square.
    p.setPen(QPen(c.darker(140), 2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
}

// Traces a baseline with two peaks inside r, the second 55% as high as the first. For the
// rectangle (8, 12, 32, 24) the baseline is at y 36 and the tops are at (19.2, 12) and (31.04,
// 22.8). The control points lie level with the ends of each curve, so the pieces join without a
// corner.
void Chromatogram(QPainter& p, QRectF r, QColor c, double width)
{
    QPainterPath path(QPointF(r.left(), r.bottom()));
    const double w = r.width(), h = r.height();
    path.lineTo(r.left() + 0.15 * w, r.bottom());
    path.cubicTo(r.left() + 0.25 * w, r.bottom(), r.left() + 0.27 * w, r.top(), r.left() + 0.35 * w, r.top());
    path.cubicTo(r.left() + 0.43 * w, r.top(), r.left() + 0.45 * w, r.bottom(), r.left() + 0.55 * w, r.bottom());
    path.cubicTo(r.left() + 0.62 * w, r.bottom(), r.left() + 0.65 * w, r.top() + 0.45 * h, r.left() + 0.72 * w,
                 r.top() + 0.45 * h);
    path.cubicTo(r.left() + 0.79 * w, r.top() + 0.45 * h, r.left() + 0.82 * w, r.bottom(), r.left() + 0.9 * w,
                 r.bottom());
    path.lineTo(r.right(), r.bottom());
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is open, but a brush left by an earlier shape would still fill it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Page(QPainter& p, QRectF r)
{
    const double fold = r.width() * 0.3;
    QPainterPath path(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor c)
{
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // The line runs backwards from the tip, because setLength and setAngle keep the first point
    // fixed; both barbs therefore start at the tip. For an arrow from (24, 20) to (24, 4) this
    // line's angle is 270 degrees, and the 9-unit barbs lie at 305 and 235.
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(9);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(9);
    b.setAngle(line.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void Letter(QPainter& p, const char* text, QRectF r, QColor c)
{
    QFont f;
    f.setBold(true);
    // The size is in drawing units, so the letter scales along with the shapes around it.
    f.setPixelSize(int(r.height()));
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(text));
}

// The view sets.
void Quan(QPainter& p)
{
    Tile(p, QColor(52, 120, 198));
    Chromatogram(p, QRectF(8, 12, 32, 24), Qt::white, 3);
}
void Qual(QPainter& p)
{
    Tile(p, QColor(46, 150, 100));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
    // Bar i stands at x 11 + 5.2 * i, from 11 to 37; the fourth, 28 high, is the tallest and ends
    // at y 10.
    const double heights[] = {10, 24, 14, 28, 8, 18};
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(11 + i * 5.2, 38), QPointF(11 + i * 5.2, 38 - heights[i]));
    p.drawLine(QPointF(8, 39), QPointF(40, 39));
}
void Reports(QPainter& p)
{
    Tile(p, QColor(200, 130, 40));
    Page(p, QRectF(13, 8, 22, 31));
    p.setPen(QPen(QColor(120, 120, 120), 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(17, 20 + i * 5), QPointF(31, 20 + i * 5));
}
void Programs(QPainter& p)
{
    Tile(p, QColor(120, 80, 170));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(12, 16), QPointF(20, 24));
    p.drawLine(QPointF(20, 24), QPointF(12, 32));
    p.drawLine(QPointF(24, 34), QPointF(36, 34));
}
void App(QPainter& p)
{
    Tile(p, QColor(52, 120, 198));
    Chromatogram(p, QRectF(8, 10, 32, 22), Qt::white, 3);
    Letter(p, "M", QRectF(8, 30, 32, 14), Qt::white);
}

// The toolbar.
void New(QPainter& p) { Page(p, QRectF(10, 4, 28, 40)); }
void Open(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(4, 12, 40, 30));
    p.setBrush(QColor(250, 220, 120));
    p.drawRect(QRectF(4, 8, 16, 6));
}
void Save(QPainter& p)
{
    p.setPen(QPen(QColor(30, 60, 120), 2));
    p.setBrush(QColor(60, 110, 190));
    p.drawRoundedRect(QRectF(5, 5, 38, 38), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 5, 24, 14));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(13, 28, 22, 15));
}
void OpenRaw(QPainter& p)
{
    Page(p, QRectF(8, 4, 32, 40));
    Chromatogram(p, QRectF(11, 18, 26, 20), QColor(40, 140, 60), 3);
}
void Print(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 4, 24, 16));
    p.setBrush(QColor(150, 150, 150));
    // The body overlaps the sheet above it, and the lower sheet is drawn last to lie over the
    // body.
    p.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 30, 24, 14));
}
const QColor kZoom(30, 90, 170);
// Zooming in is shown by arrows pointing away from the middle, zooming out by arrows pointing
// towards it.
void ZoomInY(QPainter& p)
{
    Arrow(p, QPointF(24, 20), QPointF(24, 4), kZoom);
    Arrow(p, QPointF(24, 28), QPointF(24, 44), kZoom);
}
void ZoomOutY(QPainter& p)
{
    Arrow(p, QPointF(24, 4), QPointF(24, 20), kZoom);
    Arrow(p, QPointF(24, 44), QPointF(24, 28), kZoom);
}
void ZoomInX(QPainter& p)
{
    Arrow(p, QPointF(20, 24), QPointF(4, 24), kZoom);
    Arrow(p, QPointF(28, 24), QPointF(44, 24), kZoom);
}
void ZoomOutX(QPainter& p)
{
    Arrow(p, QPointF(4, 24), QPointF(20, 24), kZoom);
    Arrow(p, QPointF(44, 24), QPointF(28, 24), kZoom);
}
void AutoRange(QPainter& p)
{
    Chromatogram(p, QRectF(4, 14, 40, 26), kZoom, 3);
    Letter(p, "A", QRectF(26, 2, 20, 20), QColor(170, 40, 40));
}
void Normalize(QPainter& p)
{
    Chromatogram(p, QRectF(4, 8, 40, 32), kZoom, 3);
    p.setPen(QPen(QColor(170, 40, 40), 2, Qt::DashLine));
    // One unit above the taller peak, whose top is at y 8.
    p.drawLine(QPointF(4, 7), QPointF(44, 7));
}
void DisplayAll(QPainter& p)
{
    Arrow(p, QPointF(18, 18), QPointF(5, 5), kZoom);
    Arrow(p, QPointF(30, 18), QPointF(43, 5), kZoom);
    Arrow(p, QPointF(18, 30), QPointF(5, 43), kZoom);
    Arrow(p, QPointF(30, 30), QPointF(43, 43), kZoom);
}
void ResetScaling(QPainter& p)
{
    p.setPen(QPen(kZoom, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one
    // starts at 60 degrees and sweeps 290, to 350, leaving a 70-degree gap.
    p.drawArc(QRectF(8, 8, 32, 32), 60 * 16, 290 * 16);
    Arrow(p, QPointF(30, 9), QPointF(38, 14), kZoom);
}
void Help(QPainter& p)
{
    p.setPen(QPen(QColor(30, 90, 170), 2));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(4, 4, 40, 40));
    Letter(p, "?", QRectF(4, 6, 40, 36), Qt::white);
}

Draw IconDrawing(UINT id)
{
    switch (id) {
    case IDI_VIEW_QUAN: return Quan;
    case IDI_VIEW_QUAL: return Qual;
    case IDI_VIEW_REPORTS: return Reports;
    case IDI_VIEW_PROGRAMS: return Programs;
    case IDI_APP: return App;
    default: return nullptr;
    }
}

Draw ButtonDrawing(UINT id)
{
    switch (id) {
    case ID_FILE_NEW: return New;
    case ID_FILE_OPEN: return Open;
    case ID_FILE_SAVE: return Save;
    case ID_FILE_OPEN_RAW: return OpenRaw;
    case ID_FILE_PRINT: return Print;
    case ID_ZOOM_OUT_Y: return ZoomOutY;
    case ID_ZOOM_IN_Y: return ZoomInY;
    case ID_AUTO_RANGE: return AutoRange;
    case ID_NORMALIZE: return Normalize;
    case ID_ZOOM_IN_X: return ZoomInX;
    case ID_ZOOM_OUT_X: return ZoomOutX;
    case ID_DISPLAY_ALL: return DisplayAll;
    case ID_RESET_SCALING: return ResetScaling;
    case ID_HELP_PROGRAM: return Help;
    default: return nullptr;
    }
}
}

QIcon AfxLoadIcon(UINT iconId, int size)
{
    const Draw d = IconDrawing(iconId);
    // An id without a drawing gives a null icon, not an error.
    return d ? Paint(d, QSize(size, size)) : QIcon();
}

std::vector<ToolbarButton> LoadToolbar(UINT toolbarId)
{
    if (toolbarId != IDR_TOOLBAR_LARGE && toolbarId != IDR_TOOLBAR_SMALL)
        return {};
    // Each command here needs a case in ButtonDrawing, or its icon is empty; the 0 entries have
    // none.
    return {
        {ID_FILE_NEW, "New"}, {ID_FILE_OPEN, "Open"}, {ID_FILE_SAVE, "Save"}, {ID_FILE_OPEN_RAW, "Open Raw File"},
        {0, nullptr}, {ID_FILE_PRINT, "Print"}, {0, nullptr}, {ID_ZOOM_OUT_Y, "Zoom Out Y"},
        {ID_ZOOM_IN_Y, "Zoom In Y"}, {ID_AUTO_RANGE, "Auto Range"}, {ID_NORMALIZE, "Normalize"},
        {ID_ZOOM_IN_X, "Zoom In X"}, {ID_ZOOM_OUT_X, "Zoom Out X"}, {ID_DISPLAY_ALL, "Display All"},
        {ID_RESET_SCALING, "Reset Scaling"}, {0, nullptr}, {ID_HELP_PROGRAM, "Help"},
    };
}

// Unlike LoadToolbar, this does not reject an unknown id, which gets the small size.
QSize ToolbarButtonSize(UINT toolbarId) { return toolbarId == IDR_TOOLBAR_LARGE ? QSize(24, 24) : QSize(16, 15); }

QIcon ToolbarIcon(UINT commandId, QSize size)
{
    const Draw d = ButtonDrawing(commandId);
    return d ? Paint(d, size) : QIcon();
}
