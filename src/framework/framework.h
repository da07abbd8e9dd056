#pragma once
// The window layer in one include: everything the window code is written against.

#include "framework/clipboard.h"
#include "framework/controls.h"
#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/file_dialog.h"
#include "framework/list_ctrl.h"
#include "framework/menu.h"
#include "framework/win_app.h"
#include "framework/win_types.h"
#include "framework/wnd.h"
