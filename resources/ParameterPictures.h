#pragma once

#include <QPixmap>

// The illustrations of the detection parameters, drawn rather than loaded: each shows a peak as
// a small (Min) or a large (Max) value of one parameter leaves it. Bitmap ids 6634 to 6643 and
// 6854 to 6859 (the identification page's Min and Max frames) and 6688 (the spectrum
// enhancement page's peak with its top, left and right regions); a null pixmap for any other.
QPixmap ParameterPicture(int bitmapId);
