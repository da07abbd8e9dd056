#pragma once
// The dialogs of the window as templates: the main window (102), the About box (100)
// and the box that asks for an EPSG code. Positions and sizes are dialog units; template order is
// tab order.

#include "app/resource.h"
#include "framework/dialog_template.h"
#include "framework/win_types.h"

namespace tanjova {

namespace tanjova_templates {

inline constexpr unsigned kBorderedEdit = WS_BORDER | ES_AUTOHSCROLL;

// The record list; the map, when shown, takes the right part of its place.
inline constexpr DialogControl kRecordList{IDC_RECORDS, ControlKind::ListView, "", 17, 165, 419,
                                           80,          LVS_REPORT | WS_BORDER};

// Template order is reading order: the three columns of settings from left to right,
// Convert beneath them, then the list with its buttons, the result and one point.
inline constexpr DialogControl kMainWindowControls[] = {
    {-1, ControlKind::GroupBox, "Projection", 7, 7, 296, 70, 0},
    {-1, ControlKind::Label, "From", 14, 22, 17, 8, 0},
    {-1, ControlKind::Label, "To", 14, 38, 9, 8, 0},
    {-1, ControlKind::Label, "Negeri", 14, 54, 22, 8, 0},
    {-1, ControlKind::Label, "Datum", 163, 56, 22, 8, 0},
    {IDC_FROM, ControlKind::DropDownList, "", 40, 20, 246, 13, WS_VSCROLL},
    {IDC_TO, ControlKind::DropDownList, "", 40, 37, 246, 13, WS_VSCROLL},
    {IDC_NEGERI, ControlKind::DropDownList, "", 40, 54, 117, 13, WS_VSCROLL},
    {IDC_DATUM, ControlKind::DropDownList, "", 191, 55, 64, 13, WS_VSCROLL},
    {IDC_USE_HEIGHT, ControlKind::CheckBox, "Z", 261, 57, 19, 11, 0},
    {-1, ControlKind::GroupBox, "File", 7, 83, 296, 68, 0},
    {-1, ControlKind::Label, "File Input", 14, 94, 31, 8, 0},
    {IDC_FILE_INPUT, ControlKind::Edit, "", 46, 92, 220, 14, ES_READONLY | kBorderedEdit},
    {IDC_BROWSE, ControlKind::PushButton, "....", 269, 93, 19, 14, 0},
    {-1, ControlKind::Label, "Header", 14, 110, 24, 8, 0},
    {IDC_HEADER, ControlKind::Edit, "", 46, 110, 40, 14, kBorderedEdit},
    {-1, ControlKind::Label, "Format : ID,X(LONG),Y(LAT),Z(h)", 99, 113, 110, 8, 0},
    {-1, ControlKind::Label, "Output", 14, 131, 24, 8, 0},
    {IDC_OUTPUT_PATH, ControlKind::Edit, "", 46, 129, 178, 14, ES_READONLY | kBorderedEdit},
    {IDC_OUTPUT_FILE, ControlKind::PushButton, "Output file...", 228, 129, 60, 14, 0},
    {-1, ControlKind::GroupBox, "Format", 314, 16, 73, 119, 0},
    {-1, ControlKind::Label, "ID", 320, 45, 8, 8, 0},
    {-1, ControlKind::Label, "X(LONG)", 320, 59, 28, 8, 0},
    {-1, ControlKind::Label, "Y(LAT)", 320, 75, 22, 8, 0},
    {-1, ControlKind::Label, "Z(h)", 320, 89, 14, 8, 0},
    {-1, ControlKind::Label, "Column", 354, 28, 24, 8, 0},
    {IDC_ID_COLUMN, ControlKind::Edit, "", 351, 41, 20, 14, kBorderedEdit},
    {IDC_X_COLUMN, ControlKind::Edit, "", 351, 55, 20, 14, kBorderedEdit},
    {IDC_Y_COLUMN, ControlKind::Edit, "", 351, 70, 20, 14, kBorderedEdit},
    {IDC_Z_COLUMN, ControlKind::Edit, "", 351, 86, 20, 14, kBorderedEdit},
    {IDC_REFRESH, ControlKind::PushButton, "Refresh", 327, 103, 50, 23, 0},
    {-1, ControlKind::GroupBox, "Output", 398, 7, 87, 92, 0},
    // Nine characters: d, d, the degree sign, m, m, apostrophe, s, s, double quote.
    {IDC_DMS, ControlKind::CheckBox, "dd\xB0mm'ss\"", 403, 17, 51, 10, 0},
    {-1, ControlKind::Label, "Sec Decimal", 403, 37, 40, 8, 0},
    {IDC_SEC_DECIMALS, ControlKind::Edit, "", 450, 34, 28, 14, kBorderedEdit},
    {-1, ControlKind::Label, "XY Decimal", 402, 59, 38, 8, 0},
    {IDC_XY_DECIMALS, ControlKind::Edit, "", 450, 57, 29, 14, kBorderedEdit},
    {-1, ControlKind::Label, "Format", 402, 80, 24, 8, 0},
    {IDC_OUTPUT_FORMAT, ControlKind::DropDownList, "", 428, 78, 55, 13, WS_VSCROLL},
    {IDC_CONVERT, ControlKind::PushButton, "Convert", 398, 104, 87, 25, 0},
    {-1, ControlKind::Label, "Preview", 17, 155, 26, 8, 0},
    {IDC_SHOW_MAP, ControlKind::CheckBox, "Map", 50, 154, 30, 10, 0},
    {IDC_COLUMN_NAMES, ControlKind::CheckBox, "Column names", 90, 154, 66, 10, 0},
    {IDC_DROP_COMMENTS, ControlKind::CheckBox, "Drop # lines", 166, 154, 60, 10, 0},
    {IDC_WRITE_PRJ, ControlKind::CheckBox, ".prj", 236, 154, 30, 10, 0},
    kRecordList,
    {IDC_MAP, ControlKind::OwnerDrawn, "", 17, 165, 419, 80, 0},
    {IDC_MAP_READOUT, ControlKind::Label, "", 17, 228, 419, 17, SS_NOPREFIX},
    {IDC_NEXT_SUSPECT, ControlKind::PushButton, "Next suspect", 441, 165, 55, 14, 0},
    {IDC_EXPLAIN, ControlKind::PushButton, "Explain", 441, 183, 55, 14, 0},
    {IDC_RESULT_LABEL, ControlKind::Label, "Result:", 17, 251, 24, 8, 0},
    {IDC_RESULT, ControlKind::Edit, "", 46, 249, 280, 39, ES_READONLY | ES_MULTILINE},
    {IDC_PROGRESS, ControlKind::ProgressBar, "", 331, 276, 60, 10, 0},
    {IDC_STOP, ControlKind::PushButton, "Cancel", 396, 273, 40, 15, 0},
    {IDC_POINT_BOX, ControlKind::GroupBox, "Point : X(LONG),Y(LAT),Z(h)", 7, 294, 489, 32, 0},
    {IDC_POINT_X, ControlKind::Edit, "", 14, 306, 76, 14, kBorderedEdit},
    {IDC_POINT_Y, ControlKind::Edit, "", 94, 306, 76, 14, kBorderedEdit},
    {IDC_POINT_Z, ControlKind::Edit, "", 174, 306, 40, 14, kBorderedEdit},
    {IDC_POINT_TO, ControlKind::Label, "To", 220, 309, 10, 8, 0},
    {IDC_POINT_RESULT, ControlKind::Edit, "", 234, 306, 202, 14, ES_READONLY | kBorderedEdit},
    {IDC_COPY_POINT, ControlKind::PushButton, "Copy", 441, 306, 40, 14, 0},
};

inline constexpr DialogControl kAboutBoxControls[] = {
    {-1, ControlKind::Icon, "128", 14, 14, 21, 20, 0},
    {-1, ControlKind::Label, "Tanjova, Version 1.0", 42, 14, 114, 8, SS_NOPREFIX},
    {-1, ControlKind::Label, "Survey point conversion", 42, 26, 114, 8, 0},
    {IDOK, ControlKind::DefPushButton, "OK", 113, 41, 50, 14, 0},
};

inline constexpr DialogControl kEpsgCodeControls[] = {
    {-1, ControlKind::Label, "EPSG code of a latitude/longitude or projected system:", 10, 10, 200,
     8, 0},
    {IDC_EPSG_CODE, ControlKind::Edit, "", 10, 22, 80, 14, kBorderedEdit},
    {IDOK, ControlKind::DefPushButton, "OK", 104, 42, 50, 14, 0},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 160, 42, 50, 14, 0},
};

}  // namespace tanjova_templates

// Dialog 102: the main window. Resizable: the list takes the extra width and height,
// the result and the point stay beneath it.
// clang-format off
inline constexpr DialogTemplate kMainWindowTemplate{
    "Tanjova", 503, 332, "MS Shell Dlg", 8, WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
    tanjova_templates::kMainWindowControls};
// clang-format on

// Dialog 100: the About box.
// clang-format off
inline constexpr DialogTemplate kAboutBoxTemplate{
    "About Tanjova", 170, 62, "MS Shell Dlg", 8, DS_MODALFRAME | WS_SYSMENU,
    tanjova_templates::kAboutBoxControls};
// clang-format on

// The box that asks for an EPSG code (the From and To lists' last entry).
// clang-format off
inline constexpr DialogTemplate kEpsgCodeTemplate{
    "EPSG code", 220, 62, "MS Shell Dlg", 8, DS_MODALFRAME | WS_SYSMENU,
    tanjova_templates::kEpsgCodeControls};
// clang-format on

}  // namespace tanjova
