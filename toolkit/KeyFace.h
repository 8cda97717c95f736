#pragma once

#include "UIColor.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// How the keys of the on-screen keyboards are drawn, so that the number pad and the text keyboard
// look alike: a light face for what types a character, a darker face for the keys that do
// something else, blue while pressed.
namespace KeyFace {

enum class Kind { Light, Dark, Pressed };

// Fills the key's area edge to edge with its face and a light top edge, as on a raised key, and
// returns the colour to write on it.
QColor draw(QPainter* painter, const QRectF& area, Kind kind);
// The colour the keyboards show through the one-point seams between their keys.
UIColor background();
// The backspace mark of the delete keys: a tag pointing left with a cross in it.
void drawDeleteMark(QPainter* painter, QPointF centre, const QColor& ink);

} // namespace KeyFace
