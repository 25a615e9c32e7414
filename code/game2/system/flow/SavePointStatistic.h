#pragma once
// The first visit to each of the ten save points is kept in the progress record, and the number of save
// points visited goes to the store as the counted statistic whose tenth step unlocks its achievement.

// Called when the player uses the save point of the current stage.
void RecordSavePointVisit();
