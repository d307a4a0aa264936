#pragma once

// Clean-up at start of what writes killed half way left behind (see platform::removeWriteLeftovers): only the
// program's own temporary names, only in the program's own folders.
//
//   settings folder                <settings file>.XXXXXX, and <settings file>.lock when stale
//   learner's folder               <family stem><.qst .lst .hst .txt>.XXXXXX, history.bak.XXXXXX, and the folder
//                                  check's .trainer-probe-XXXXXX
//   <learner's folder>/<unit stem> <plain name>.wav.XXXXXX (the learner's recordings) and qt_temp.XXXXXX (the
//                                  blank recording copied in), for the unit stems of both catalogues
//
// XXXXXX are six random letters of both cases; each base name is one the program writes, so a learner's own file
// is never taken, even one kept beside the program's files.

// Removes them; returns how many went. Reads ProgramDirectory (for the catalogues) and UserDirectory.
int removeStrayFiles();
