#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/DateTime.h"

// Server time stamps to local date-times, the date and countdown texts the
// windows show, and the two byte helpers the game-server frame is built with.
// Stateless; the device zone comes from DeviceTime. Main thread (the stamp
// conversions are safe on any thread).
namespace DataHelper {

// A stamp counts seconds from 1970-01-01 00:00 UTC, or milliseconds when its
// decimal text (sign included) is longer than 12 characters. The result is
// the local epoch (that instant in the device zone, with the zone's 1970
// offset) plus the stamp; stamps beyond the calendar clamp to its ends.
[[nodiscard]] DateTime TransTimeSpanToDateTime(int64_t timeStamp);
// 32-bit stamps are always seconds.
[[nodiscard]] DateTime TransTimeSpanToDateTime(int32_t timeStamp);
// Whole seconds from 1970-01-01 00:00 to the wall-clock value (no zone
// conversion), clamped to 32 bits.
[[nodiscard]] int32_t TransDateTimeToTimeSpan(DateTime dateTime);
// Same day of the month as now and less than 24 hours away from it; now is
// the server clock unless given.
[[nodiscard]] bool IsToday(int64_t timeStamp);
[[nodiscard]] bool IsToday(int64_t timeStamp, DateTime now);

// "2024-03-05 " or, with showHM, "2024-03-05 09:07".
[[nodiscard]] std::string TransDateTimeToEmailTime(int64_t timeStamp, bool showHM);
// "2024-03-05 09:07".
[[nodiscard]] std::string TransDateTimeToEmailTime(DateTime dateTime);

// "00:05", "09:59", "62:05": whole minutes, padded below ten minutes.
[[nodiscard]] std::string TranSecondToNoHourDateTime(int32_t seconds);
// "1天", "1小时", "0小时" or, with showMS below one hour, "0小时00分59秒".
[[nodiscard]] std::string TranSecondToDayOrTime(int32_t seconds, bool showMS);
// "1天1小时01分01秒", "1小时00分0秒", "5秒"; without showMS only days and hours.
[[nodiscard]] std::string TranSecondToDayOrHMS(int32_t seconds, bool showMS);
// "0分后结束", "1时后结束", "1天1小时后结束".
[[nodiscard]] std::string TranSecondToRecharge(int32_t seconds);
// "01:02:05" or "02:05": hours shown when above 0 or when showH is set.
[[nodiscard]] std::string TranSecondToDateTime(int32_t seconds, bool showH);
// "05分09秒" below one hour, else "01天02时05分09秒" without zero days or hours.
[[nodiscard]] std::string TranSecondToDayTime(int32_t seconds);
// The largest unit only: "2天", "3时", "4分", "5秒".
[[nodiscard]] std::string TranSecondToTipTime(int32_t seconds);
// "26:01:05" with showhour (hours not capped at 24), else "01:05".
[[nodiscard]] std::string TransSecondToStringTime(int64_t seconds, bool showhour);
// "26:01": hours and minutes.
[[nodiscard]] std::string TransMinuteToStringTime(int64_t seconds);

// first followed by second.
[[nodiscard]] std::vector<uint8_t> ConnectBytes(std::span<const uint8_t> first, std::span<const uint8_t> second = {});
// Most significant byte first.
[[nodiscard]] std::array<uint8_t, 4> intToByte(int32_t value);

}  // namespace DataHelper
