#pragma once

#include "framework/Types.h"

#include <QByteArray>
#include <QPoint>

// The frame's values under "Mevrick\Settings" of the user's settings. Reading never creates
// the key.
bool ReadFrameSetting(const CString& name, int& value);
void WriteFrameSetting(const CString& name, int value);
// A screen position stored as two ints (8 bytes: left, top); false when missing or not 8 bytes.
bool ReadFramePlacement(const CString& name, QPoint& point);
void WriteFramePlacement(const CString& name, QPoint point);
// The class library's bar state, kept under "Mevrick\Display".
QByteArray ReadBarState();
void WriteBarState(const QByteArray& state);
