/*
 * Runs the application's waiting events through the global qApp pointer.
 */
#pragma once
inline void Bombea() { qApp->processEvents(); }
