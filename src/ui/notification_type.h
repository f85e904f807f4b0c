// The dialog kinds now live with the game (core/notification.h); kept for the interface's includes.
#pragma once
#include "core/notification.h"
