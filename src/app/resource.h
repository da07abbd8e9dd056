#pragma once
// The window's resources: dialog, icon and string IDs, the control IDs of the main
// window, and the string table.

#include <string>

#include "framework/win_types.h"

namespace tanjova {

// Dialogs, strings and the icon.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr int IDD_TANJOVA_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;  // the application icon

// Controls of the main window.
inline constexpr int IDC_FROM = 1002;        // From projection
inline constexpr int IDC_TO = 1003;          // To projection
inline constexpr int IDC_NEGERI = 1004;      // state zone
inline constexpr int IDC_DATUM = 1005;       // datum year
inline constexpr int IDC_USE_HEIGHT = 1006;  // "Z": the Z field is the height
inline constexpr int IDC_FILE_INPUT = 1007;  // the input path
inline constexpr int IDC_BROWSE = 1008;      // "....": choose the input file
inline constexpr int IDC_HEADER = 1009;      // header lines
inline constexpr int IDC_RECORDS = 1010;     // the list of previewed or converted records
inline constexpr int IDC_ID_COLUMN = 1011;   // column numbers
inline constexpr int IDC_X_COLUMN = 1012;
inline constexpr int IDC_Y_COLUMN = 1013;
inline constexpr int IDC_Z_COLUMN = 1014;
inline constexpr int IDC_REFRESH = 1015;  // preview again
inline constexpr int IDC_CONVERT = 1017;
inline constexpr int IDC_RESULT = 1020;        // output path or failure of the last conversion
inline constexpr int IDC_DMS = 1021;           // degrees, minutes and seconds output
inline constexpr int IDC_SEC_DECIMALS = 1022;  // decimals of the seconds
inline constexpr int IDC_XY_DECIMALS = 1023;   // decimals of grid values
inline constexpr int IDC_PROGRESS = 1024;      // how far a conversion has come
inline constexpr int IDC_STOP = 1025;          // "Cancel": stops a conversion
inline constexpr int IDC_RESULT_LABEL = 1026;  // "Result:"
inline constexpr int IDC_SHOW_MAP = 1027;      // "Map": the map in place of the list
inline constexpr int IDC_MAP = 1028;           // the map of the points
inline constexpr int IDC_COLUMN_NAMES = 1029;  // "Column names": the output's first line names them
inline constexpr int IDC_DROP_COMMENTS = 1030;  // "Drop # lines": comments left out of the output
inline constexpr int IDC_WRITE_PRJ = 1031;      // ".prj": the target's definition beside the output
inline constexpr int IDC_OUTPUT_PATH = 1032;    // where Convert writes
inline constexpr int IDC_OUTPUT_FILE = 1033;    // "Output file...": choose it
inline constexpr int IDC_NEXT_SUSPECT = 1034;   // the list's next row the job warned of
inline constexpr int IDC_EXPLAIN = 1035;        // the steps of the pair, in Result
inline constexpr int IDC_POINT_X = 1036;        // one point typed in: X (longitude, easting)
inline constexpr int IDC_POINT_Y = 1037;        // Y (latitude, northing)
inline constexpr int IDC_POINT_Z = 1038;        // Z (height)
inline constexpr int IDC_POINT_RESULT = 1039;   // the point converted, or why not
inline constexpr int IDC_COPY_POINT = 1040;     // "Copy": the converted point to the clipboard
inline constexpr int IDC_POINT_BOX = 1041;      // the frame around the point
inline constexpr int IDC_POINT_TO = 1042;       // "To" before the point converted
inline constexpr int IDC_OUTPUT_FORMAT = 1043;  // the output file's format, beside "Output"
inline constexpr int IDC_MAP_READOUT = 1060;    // beneath the map: the pointer's position, the point chosen

// Controls of the EPSG code box.
inline constexpr int IDC_EPSG_CODE = 1101;  // the code typed

// Messages the conversion's thread posts to the main window.
inline constexpr unsigned WM_CONVERSION_PROGRESS = WM_APP + 1;
inline constexpr unsigned WM_CONVERSION_ENDED = WM_APP + 2;

// The text of string resource `id`; empty when there is none.
std::string LoadResourceString(unsigned id);

}  // namespace tanjova
