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
inline constexpr DialogControl kRecordList{IDC_RECORDS, ControlKind::ListView, "", 17, 145, 419,
                                           80,          LVS_REPORT | WS_BORDER};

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
    {-1, ControlKind::GroupBox, "File", 7, 83, 291, 50, 0},
    {-1, ControlKind::Label, "File Input", 14, 94, 31, 8, 0},
    {IDC_FILE_INPUT, ControlKind::Edit, "", 46, 92, 220, 14, ES_READONLY | kBorderedEdit},
    {IDC_BROWSE, ControlKind::PushButton, "....", 269, 93, 19, 14, 0},
    {-1, ControlKind::Label, "Header", 14, 110, 24, 8, 0},
    {IDC_HEADER, ControlKind::Edit, "", 46, 110, 40, 14, kBorderedEdit},
    {-1, ControlKind::Label, "Format : ID,X(LONG),Y(LAT),Z(h)", 99, 113, 110, 8, 0},
    kRecordList,
    {IDC_MAP, ControlKind::OwnerDrawn, "", 17, 145, 419, 80, 0},
    {IDC_MAP_READOUT, ControlKind::Label, "", 17, 208, 419, 17, SS_NOPREFIX},
    {-1, ControlKind::Label, "Preview", 17, 135, 26, 8, 0},
    {IDC_SHOW_MAP, ControlKind::CheckBox, "Map", 50, 134, 30, 10, 0},
    {IDC_COLUMN_NAMES, ControlKind::CheckBox, "Column names", 90, 134, 66, 10, 0},
    {IDC_DROP_COMMENTS, ControlKind::CheckBox, "Drop # lines", 166, 134, 60, 10, 0},
    {IDC_WRITE_PRJ, ControlKind::CheckBox, ".prj", 236, 134, 30, 10, 0},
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
    {IDC_CONVERT, ControlKind::PushButton, "Convert", 395, 21, 86, 25, 0},
    {IDC_RESULT, ControlKind::Edit, "", 46, 229, 280, 39, ES_READONLY | ES_MULTILINE},
    {IDC_RESULT_LABEL, ControlKind::Label, "Result:", 17, 231, 24, 8, 0},
    {IDC_PROGRESS, ControlKind::ProgressBar, "", 331, 256, 60, 10, 0},
    {IDC_STOP, ControlKind::PushButton, "Cancel", 396, 253, 40, 15, 0},
    // Nine characters: d, d, the degree sign, m, m, apostrophe, s, s, double quote.
    {IDC_DMS, ControlKind::CheckBox, "dd\xB0mm'ss\"", 403, 69, 51, 10, 0},
    {-1, ControlKind::GroupBox, "Output", 398, 57, 87, 70, 0},
    {-1, ControlKind::Label, "Sec Decimal", 403, 85, 40, 8, 0},
    {IDC_SEC_DECIMALS, ControlKind::Edit, "", 450, 82, 28, 14, kBorderedEdit},
    {-1, ControlKind::Label, "XY Decimal", 402, 107, 38, 8, 0},
    {IDC_XY_DECIMALS, ControlKind::Edit, "", 450, 105, 29, 14, kBorderedEdit},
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
// the result line stays beneath it.
// clang-format off
inline constexpr DialogTemplate kMainWindowTemplate{
    "Tanjova", 503, 282, "MS Shell Dlg", 8, WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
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
