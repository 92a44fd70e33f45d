/*
 * Converts colours between SRM and EBC by the fixed factor, then rounds as the destination asks.
 */
#include "reference/colour_unit.h"

#include "platform/number_text.h"

namespace zy {

namespace {

double Rounded(double value, ColourRounding rounding) {
  switch (rounding) {
    case ColourRounding::Exact: return value;
    case ColourRounding::Tenth: return RoundTo(value, 1);
    case ColourRounding::Whole: return RoundHalfEven(value);
  }
  return value;
}

}  // namespace

// Multiplies before rounding: 10 SRM with Tenth gives 19.7 EBC, and with Whole, 19.7 rounds to 20.
double EbcFromSrm(double srm, ColourRounding rounding) { return Rounded(srm * kEbcPerSrm, rounding); }

double SrmFromEbc(double ebc, ColourRounding rounding) { return Rounded(ebc / kEbcPerSrm, rounding); }

double SrmInUnit(double srm, ColourUnit unit, ColourRounding rounding) {
  return unit == ColourUnit::Ebc ? EbcFromSrm(srm, rounding) : Rounded(srm, rounding);
}

}  // namespace zy
