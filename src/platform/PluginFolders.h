#pragma once

namespace platform {

// Called before the application object is made: Qt then looks for its plugins (the platform plugin too) only in
// its own plugin folder and in the folders of QT_PLUGIN_PATH, never beside the program, where a build keeps the
// course files. Without it, Qt adds the program's own folder to its library paths and looks there for platforms/,
// platformthemes/ and styles/ while the application object is made.
void usePluginFoldersOfQtOnly();

} // namespace platform
