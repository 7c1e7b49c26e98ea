#pragma once

#include <string>
#include <string_view>

namespace model {

// What an integer column draws for a stored cell text: empty stays empty; a whole number shows as
// its digits; another number shows rounded to a whole number, halves away from zero; anything else
// shows as stored. "27,5" shows "28", "50  bis  48" shows as it is.
std::u16string IntegerColumnDisplayText(std::u16string_view stored);

}  // namespace model
