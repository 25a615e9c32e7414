#pragma once
// Puts the display's mini map and notice board in the running game: the map and the board the display
// calls, and the stage's loading of each stage's map.
class MiniMap;
class NoticeBoard;

void InstallMiniMapAndNoticeBoard();
// The program's map and board (made by the installation).
MiniMap* ProgramMiniMap();
NoticeBoard* ProgramNoticeBoard();
