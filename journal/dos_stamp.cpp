// MS-DOS date and time words.
#include "journal/dos_stamp.h"

#include <cmath>

DosDate DecodeDate(uint16_t date)
{
    return DosDate{1980 + (date >> 9), (date >> 5) & 0x0f, date & 0x1f};
}

DosTime DecodeTime(uint16_t time)
{
    return DosTime{time >> 11, (time >> 5) & 0x3f, 2 * (time & 0x1f)};
}

uint16_t EncodeDate(int year, int month, int day)
{
    // Each field is masked to its bit width, so a year outside 1980 to 2107 wraps;
    // EncodeDate(2001, 6, 1) is 21 << 9 | 6 << 5 | 1 = 10945.
    return uint16_t(((year - 1980) & 0x7f) << 9 | (month & 0x0f) << 5 | (day & 0x1f));
}

uint16_t EncodeTime(int hours, int minutes, int seconds)
{
    // Seconds are stored halved, so an odd second is lost and decodes one lower.
    return uint16_t((hours & 0x1f) << 11 | (minutes & 0x3f) << 5 | ((seconds / 2) & 0x1f));
}

long DayNumber(int year, int month, int day)
{
    if (year == 0) return 0;
    double y, m;
    if (month > 2) {
        y = year;
        m = month + 1;
    } else {
        y = year - 1;
        m = month + 13;
    }
    // For 2000-01-01: y = 1999 and m = 14 give 730134 + 428 + 1 + 1720995 = 2451558; the test
    // value 744032 passes, a = 19, and 2 - 19 + 4 = -13 gives 2451545.
    long jd = long(std::floor(365.25 * y)) + long(std::floor(30.6001 * m)) + day + 1720995;
    if (day + 31L * (month + 12L * year) >= 588829L) {
        long a = long(std::floor(0.01 * y));
        jd += 2 - a + long(std::floor(0.25 * a));
    }
    return jd;
}

long CompareStamps(uint16_t date1, uint16_t time1, uint16_t date2, uint16_t time2)
{
    DosDate d1 = DecodeDate(date1), d2 = DecodeDate(date2);
    long n1 = DayNumber(d1.Year, d1.Month, d1.Day);
    long n2 = DayNumber(d2.Year, d2.Month, d2.Day);
    if (n1 != n2) return n1 - n2;
    DosTime t1 = DecodeTime(time1), t2 = DecodeTime(time2);
    return (t1.Hours - t2.Hours) * 3600L + (t1.Minutes - t2.Minutes) * 60L + (t1.Seconds - t2.Seconds);
}
