#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Picture descriptions: a small text format of drawing commands that the course tool turns into metafiles for
// the media panel. The picture is 850 × 780 units of 0.1 mm (8.5 × 7.8 cm, the panel's size), origin at the top
// left, y growing downward; the metafile draws it in 0.1-mm units with y growing upward.

// The description of the format (the help of the draw command).
QString drawingHelp();

// Draws the description (name is used in messages) into a placeable metafile at outPath, written whole or not at
// all. False with one message per fault ("name:line: ...") when the description is wrong; nothing is written then.
bool drawMetafile(const QString& name, const QByteArray& description, const QString& outPath, QStringList* errors);
