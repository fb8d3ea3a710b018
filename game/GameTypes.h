// Every behaviour class of the game, described at start-up rather than by its first object.
#pragma once

namespace game {

/// Describes each behaviour class of game/ once (a later call does nothing), so that scripts
/// reach the class-wide fields of classes no scene has built yet and every engine made after it
/// starts them from their launch values. Hosts call it before the game's code first runs
/// (RegisterGame and StartGame do). A new behaviour class joins the list here.
void DescribeGameTypes();

}  // namespace game
