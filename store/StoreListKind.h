// StoreListKind: the store's four book lists. A list screen, its list pop-up (SearchPop) and
// the detail opened from it carry the kind, so that the detail returns to the list it came
// from; its number is the list kind of the store's data (1 to 4).
#pragma once

enum class StoreListKind { Recommend = 1, Category = 2, Popular = 3, Search = 4 };
