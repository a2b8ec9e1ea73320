// The reward kind of a rewarded video: what the next completed video pays.
#pragma once

enum class ADType { COIN = 0, MONEY = 1, LIVE = 2 };
