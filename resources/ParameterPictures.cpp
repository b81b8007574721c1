#include "resources/ParameterPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {
// How one picture draws its peak: width and tailing of the main peak, noise on the trace, small
// peaks beside it, which peaks are marked as detected, a height line across the peak, the
// integrated part and the baseline under it.
struct Look
{
    double sigma = 0.08;        // width of the main peak (fraction of the picture)
    double tailing = 1.0;       // right half wider than the left by this factor
    double noise = 0.0;         // amplitude of the noise (fraction of the peak height)
    bool smallPeaks = false;    // three small peaks beside the main one
    bool markSmall = false;     // the small peaks are marked as detected too
    double heightLine = -1.0;   // a line across the peak at this fraction of its height
    double areaFrom = -1.0;     // the integrated part, as fractions of the width
    double areaTo = -1.0;
    bool curvedBaseline = false;   // the baseline follows the slow wave under the peak
};

constexpr int kWidth = 72, kHeight = 64, kMargin = 4;

double Peak(double x, double centre, double sigma, double tailing)
{
    const double s = x > centre ? sigma * tailing : sigma;
    const double d = (x - centre) / s;
    return std::exp(-0.5 * d * d);
}

// Deterministic noise, so that a picture looks the same every time.
double Noise(double x) { return 0.5 * std::sin(x * 173.0) + 0.3 * std::sin(x * 311.0 + 1.0) + 0.2 * std::sin(x * 97.0); }

double Wave(double x) { return 0.08 * std::sin(x * 6.0); }

double Signal(const Look& look, double x)
{
    double y = Peak(x, 0.5, look.sigma, look.tailing) + look.noise * Noise(x);
    if (look.smallPeaks)
        y += 0.18 * Peak(x, 0.15, 0.03, 1.0) + 0.14 * Peak(x, 0.82, 0.03, 1.0) + 0.2 * Peak(x, 0.93, 0.025, 1.0);
    if (look.curvedBaseline)
        y += Wave(x);
    return y;
}

QPointF At(double x, double y)
{
    const double w = kWidth - 2 * kMargin, h = kHeight - 2 * kMargin;
    return {kMargin + x * w, kHeight - kMargin - (0.15 + 0.75 * y) * h};
}

void Mark(QPainter& p, double x, double y)
{
    const QPointF top = At(x, y) - QPointF(0, 4);
    QPainterPath tri;
    tri.moveTo(top);
    tri.lineTo(top + QPointF(-3, -5));
    tri.lineTo(top + QPointF(3, -5));
    tri.closeSubpath();
    p.fillPath(tri, QColor(200, 0, 0));
}

QPixmap Draw(const Look& look)
{
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);

    QPainterPath trace;
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const double x = double(i) / steps;
        const QPointF pt = At(x, Signal(look, x));
        i == 0 ? trace.moveTo(pt) : trace.lineTo(pt);
    }
    if (look.areaFrom >= 0.0) {
        QPainterPath area;
        area.moveTo(At(look.areaFrom, look.curvedBaseline ? Wave(look.areaFrom) : 0.0));
        for (int i = 0; i <= steps; ++i) {
            const double x = look.areaFrom + (look.areaTo - look.areaFrom) * i / steps;
            area.lineTo(At(x, Signal(look, x)));
        }
        area.lineTo(At(look.areaTo, look.curvedBaseline ? Wave(look.areaTo) : 0.0));
        area.closeSubpath();
        p.fillPath(area, QColor(160, 32, 0, 60));
    }
    // The baseline under the peak: straight, or following the slow wave.
    p.setPen(QPen(QColor(0, 120, 0), 1, Qt::DashLine));
    if (look.curvedBaseline) {
        QPainterPath base;
        for (int i = 0; i <= steps; ++i) {
            const double x = double(i) / steps;
            i == 0 ? base.moveTo(At(x, Wave(x))) : base.lineTo(At(x, Wave(x)));
        }
        p.drawPath(base);
    } else {
        p.drawLine(At(0.0, 0.0), At(1.0, 0.0));
    }
    p.setPen(QPen(QColor(0, 32, 160), 1.2));
    p.drawPath(trace);
    if (look.heightLine >= 0.0) {
        p.setPen(QPen(QColor(200, 0, 0), 1));
        p.drawLine(At(0.2, look.heightLine), At(0.8, look.heightLine));
    }
    Mark(p, 0.5, Signal(look, 0.5));
    if (look.markSmall)
        for (double x : {0.15, 0.82, 0.93})
            Mark(p, x, Signal(look, x));
    return pixmap;
}

// The spectrum enhancement's regions: the top of the peak and the background on each side.
QPixmap Regions()
{
    QPixmap pixmap(99, 68);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    auto pt = [](double x, double y) { return QPointF(4 + x * 91, 52 - y * 30); };
    QPainterPath trace;
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 100.0;
        i == 0 ? trace.moveTo(pt(x, Peak(x, 0.5, 0.07, 1.0))) : trace.lineTo(pt(x, Peak(x, 0.5, 0.07, 1.0)));
    }
    p.setPen(QPen(QColor(0, 32, 160), 1.2));
    p.drawPath(trace);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    auto bracket = [&](double from, double to, double y, const char* text, bool below) {
        const QPointF a = pt(from, y), b = pt(to, y);
        const double tick = below ? 3 : -3;
        p.drawLine(a, b);
        p.drawLine(a, a + QPointF(0, tick));
        p.drawLine(b, b + QPointF(0, tick));
        const QRectF box(QPointF(a.x() - 8, below ? a.y() + 2 : a.y() - 13), QPointF(b.x() + 8, below ? a.y() + 13 : a.y() - 2));
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(text));
    };
    bracket(0.44, 0.56, 1.08, "Top", false);
    bracket(0.08, 0.3, -0.05, "Left", true);
    bracket(0.7, 0.92, -0.05, "Right", true);
    return pixmap;
}
}

QPixmap ParameterPicture(int bitmapId)
{
    Look look;
    switch (bitmapId) {
    case 6635: look.noise = 0.12; break;                                            // few smoothing points
    case 6634: break;                                                               // many
    case 6636: look.noise = 0.05; look.smallPeaks = look.markSmall = true; break;   // low S/N threshold
    case 6637: look.noise = 0.05; look.smallPeaks = true; break;                    // high
    case 6638: look.sigma = 0.04; break;                                            // narrow expected width
    case 6639: look.sigma = 0.14; break;                                            // wide
    case 6640: look.heightLine = 0.1; break;                                        // low peak height (%)
    case 6641: look.heightLine = 0.7; break;                                        // high
    case 6642: break;                                                               // small tailing factor
    case 6643: look.tailing = 3.0; break;                                           // large
    case 6855: look.curvedBaseline = true; break;                                   // short baseline window
    case 6854: look.curvedBaseline = false; look.noise = 0.02; break;               // long
    case 6857: look.areaFrom = 0.22; look.areaTo = 0.78; break;                     // small area noise factor
    case 6856: look.areaFrom = 0.38; look.areaTo = 0.62; break;                     // large
    case 6858: look.noise = 0.04; look.smallPeaks = look.markSmall = true; break;   // small peak noise factor
    case 6859: look.noise = 0.04; look.smallPeaks = true; break;                    // large
    case 6688: return Regions();
    default: return {};
    }
    return Draw(look);
}
