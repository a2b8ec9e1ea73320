// Registers the progression pages' and dialogs' components for the templates, and builds
// the stand-alone scenes that show one page each.
#pragma once

#include <string>

namespace ui {
class View;
}

// Achive, AchiveItem, Task, TaskItem, Activity, ActivityDialog, LevelUp, Skin, SkinUnLock.
// Call once at start-up (tests call it again).
void RegisterProgressionViews();

// A screen with the menu's background, the page template "Prefabs/<page>" and the modal
// layer: the pages "achive", "task", "activity" and "skin" on their own.
void BuildProgressionPageScene(ui::View& root, const std::string& page);
