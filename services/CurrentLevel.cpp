/*
 * Holds the shared level number, 1 until something sets it.
 */
#include "services/CurrentLevel.h"

int CurrentLevel::Number = 1;
