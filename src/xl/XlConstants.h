/*
 * Named integer values of the spreadsheet's object model, declared inline constexpr so every file
 * that includes the header shares one definition. The values are not unique across groups. Several
 * names hold the same number, so a number read back cannot be traced to a single name.
 */
#pragma once
// The spreadsheet's constants, as the numbers of its object model.

namespace xl {

inline constexpr int xlWait = 2;
// xlDefault, xlNormal and xlWorkbookNormal all hold -4143.
inline constexpr int xlDefault = -4143;
inline constexpr int xlNormal = -4143;
inline constexpr int xlMinimized = -4140;
inline constexpr int xlMaximized = -4137;
inline constexpr int xlCalculationManual = -4135;
inline constexpr int xlCalculationAutomatic = -4105;
// xlCalculationSemiautomatic holds 2, as do xlWait, xlThin and xlLandscape.
inline constexpr int xlCalculationSemiautomatic = 2;
inline constexpr int xlLandscape = 2;
inline constexpr int xlPortrait = 1;
inline constexpr int xlLeft = -4131;
inline constexpr int xlRight = -4152;
inline constexpr int xlCenter = -4108;
inline constexpr int xlGeneral = 1;
inline constexpr int xlTop = -4160;
inline constexpr int xlBottom = -4107;
// -4142 is shared by xlNone, xlUnderlineStyleNone, xlColorIndexNone, xlLineStyleNone and
// xlPatternNone.
inline constexpr int xlNone = -4142;
inline constexpr int xlContinuous = 1;
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;
inline constexpr int xlHairline = 1;
inline constexpr int xlDouble = -4119;
inline constexpr int xlDash = -4115;
inline constexpr int xlDot = -4118;
// -4105 is shared by xlAutomatic, xlCalculationAutomatic and xlColorIndexAutomatic.
inline constexpr int xlAutomatic = -4105;
inline constexpr int xlEdgeLeft = 7;
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlEdgeBottom = 9;
inline constexpr int xlEdgeRight = 10;
inline constexpr int xlInsideVertical = 11;
inline constexpr int xlInsideHorizontal = 12;
inline constexpr int xlDiagonalDown = 5;
inline constexpr int xlDiagonalUp = 6;
inline constexpr int xlUp = -4162;
inline constexpr int xlDown = -4121;
inline constexpr int xlToLeft = -4159;
inline constexpr int xlToRight = -4161;
// xlShiftUp equals xlUp and xlShiftDown equals xlDown, so a value cannot tell the two spellings
// apart.
inline constexpr int xlShiftUp = -4162;
inline constexpr int xlShiftDown = -4121;
inline constexpr int xlAscending = 1;
inline constexpr int xlDescending = 2;
inline constexpr int xlYes = 1;
inline constexpr int xlNo = 2;
inline constexpr int xlGuess = 0;
inline constexpr int xlA1 = 1;
inline constexpr int xlR1C1 = -4150;
inline constexpr int xlLine = 4;
inline constexpr int xlLineMarkers = 65;
inline constexpr int xlSolid = 1;
inline constexpr int xlUnderlineStyleNone = -4142;
inline constexpr int xlUnderlineStyleSingle = 2;
inline constexpr int xlUnderlineStyleDouble = -4119;
inline constexpr int xlColorIndexNone = -4142;
inline constexpr int xlColorIndexAutomatic = -4105;
inline constexpr int xlLineStyleNone = -4142;
inline constexpr int xlPatternNone = -4142;
inline constexpr int xlFill = 5;
inline constexpr int xlJustify = -4130;
inline constexpr int xlDistributed = -4117;
inline constexpr int xlCenterAcrossSelection = 7;
inline constexpr int xlHorizontal = -4128;
inline constexpr int xlVertical = -4166;
inline constexpr int xlUpward = -4171;
inline constexpr int xlDownward = -4170;
inline constexpr int xlWorksheet = -4167;
inline constexpr int xlWorkbookNormal = -4143;
inline constexpr int xlOpenXMLWorkbook = 51;
inline constexpr int xlFormatFromLeftOrAbove = 0;
inline constexpr int xlFormatFromRightOrBelow = 1;

}  // namespace xl
