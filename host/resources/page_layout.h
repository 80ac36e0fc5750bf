// Layout shared by modbase's property pages: every page has one size and
// font, labels stand in a left column and fields fill the rest.
#pragma once

#define PAGE_WIDTH 252
#define PAGE_HEIGHT 160
#define PAGE_STYLE DS_SETFONT | DS_CONTROL | WS_CHILD
#define PAGE_FONT 8, "MS Sans Serif"

// Left margin, label column width, field start and width.
#define PAGE_LEFT 7
#define LABEL_WIDTH 66
#define FIELD_LEFT 76
#define FIELD_WIDTH 169
#define FULL_WIDTH 238
// Heights: one text line, an edit, a DD_ field with buttons.
#define LINE_HEIGHT 8
#define EDIT_HEIGHT 12
#define BUTTON_FIELD_HEIGHT 14
// A DD_FILE field with its browse and clear buttons (EFS_BROWSE | EFS_CLEAR).
#define FILE_FIELD_STYLE WS_TABSTOP | 0x30
