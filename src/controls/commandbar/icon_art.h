// The side bar's own pictograms for its nineteen known keys, drawn with
// QPainter. They ship as KEY.png, KEY_over.png and KEY_dis.png in data/icons/;
// tools/side_bar_icons regenerates them.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace controls {

enum class IconState { Normal, Over, Disabled };

// The keys that have a pictogram, in the order of the standard item set.
QStringList SideBarIconKeys();

// The pictogram of a key (upper case, as in SideBarIconKeys) as a square image
// of `px` pixels with a transparent background; a null image for another key.
QImage DrawSideBarIcon(const QString& key, IconState state, int px);

// Writes the three files of every key into the folder (created when missing).
// Returns the files written; an empty list when the folder cannot be written.
QStringList WriteSideBarIcons(const QString& folder, int px);

}  // namespace controls
