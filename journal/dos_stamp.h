// MS-DOS date and time words: decoding, day numbers and ordering of two stamps.
#pragma once
#include <cstdint>

struct DosDate {
    int Year;    // full year, 1980 + bits 9-15
    int Month;   // 1-12
    int Day;     // 1-31
};
struct DosTime {
    int Hours;
    int Minutes;
    int Seconds; // 2 x bits 0-4
};

DosDate DecodeDate(uint16_t date);
DosTime DecodeTime(uint16_t time);
uint16_t EncodeDate(int year, int month, int day);
uint16_t EncodeTime(int hours, int minutes, int seconds);

// The Julian Day Number by the classic floating-point formula; 0 for year 0.
long DayNumber(int year, int month, int day);

// Positive when the first moment is later, 0 within the same two-second step,
// negative when earlier: a count of days when the days differ, else of seconds.
long CompareStamps(uint16_t date1, uint16_t time1, uint16_t date2, uint16_t time2);
