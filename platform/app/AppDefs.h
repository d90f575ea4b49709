// The what codes of the system's own messages, and the application kit's two cursors.
#pragma once

#include <SupportDefs.h>

enum {
	B_ABOUT_REQUESTED = '_ABR',
	B_WINDOW_ACTIVATED = '_ACT',
	B_APP_ACTIVATED = '_ACT',
	B_ARGV_RECEIVED = '_ARG',
	B_QUIT_REQUESTED = '_QRQ',
	B_CLOSE_REQUESTED = '_QRQ',
	B_KEY_DOWN = '_KYD',
	B_KEY_UP = '_KYU',
	B_UNMAPPED_KEY_DOWN = '_UKD',
	B_UNMAPPED_KEY_UP = '_UKU',
	B_MODIFIERS_CHANGED = '_MCH',
	B_MOUSE_DOWN = '_MDN',
	B_MOUSE_MOVED = '_MMV',
	B_MOUSE_ENTER_EXIT = '_MEX',
	B_MOUSE_UP = '_MUP',
	B_MOUSE_WHEEL_CHANGED = '_MWC',
	B_PULSE = '_PUL',
	B_READY_TO_RUN = '_RTR',
	B_REFS_RECEIVED = '_RRC',
	B_SAVE_REQUESTED = '_SVR',
	B_CANCEL = '_CNC',
	B_SCREEN_CHANGED = '_SCH',
	B_VALUE_CHANGED = '_VCH',
	B_VIEW_MOVED = '_VMV',
	B_VIEW_RESIZED = '_VRS',
	B_WINDOW_MOVED = '_WMV',
	B_WINDOW_RESIZED = '_WRS',
	B_WORKSPACE_ACTIVATED = '_WAC',
	B_WORKSPACES_CHANGED = '_WCG',
	B_ZOOM = '_WZM',
	B_MINIMIZE = '_WMZ',
	B_NO_REPLY = '_NRP',
	B_REPLY = '_RPY',
	B_SILENT_RELAUNCH = 'AREL',
	B_OBSERVER_NOTICE_CHANGE = 'NTCH',
	B_SET_PROPERTY = 'PSET',
	B_GET_PROPERTY = 'PGET',
	B_CREATE_PROPERTY = 'PCRT',
	B_DELETE_PROPERTY = 'PDEL',
	B_COUNT_PROPERTIES = 'PCNT',
	B_EXECUTE_PROPERTY = 'PEXE',
	B_GET_SUPPORTED_SUITES = 'SUIT',
	B_MESSAGE_NOT_UNDERSTOOD = 'MNOT',
	B_CONTROL_INVOKED = 'CIVK',
	B_SIMPLE_DATA = 'DATA',
	B_NODE_MONITOR = 'NDMN',
};

// What the roster tells its watchers: an application started, quit, or became the active one.
enum {
	B_SOME_APP_LAUNCHED = 'BRAS',
	B_SOME_APP_QUIT = 'BRAQ',
	B_SOME_APP_ACTIVATED = 'BRAW',
};

// Editing commands, sent by the standard shortcuts and menus to the focus view, and the note the
// clipboard sends its watchers.
enum {
	B_CUT = 'CCUT',
	B_COPY = 'COPY',
	B_PASTE = 'PSTE',
	B_SELECT_ALL = 'SALL',
	B_UNDO = 'UNDO',
	B_REDO = 'REDO',
	B_CLIPBOARD_CHANGED = 'CLCH',
};

// What a status bar does when it receives these: "delta" (float), "text" and "trailing_text"
// (strings) update it; "label" and "trailing_label" (strings) reset it.
enum {
	B_UPDATE_STATUS_BAR = '_SUP',
	B_RESET_STATUS_BAR = '_RTB',
};

// Cursors in the 68-byte form BApplication::SetCursor and BCursor take: a pointing hand and the
// text I-beam.
extern _EXPORT const unsigned char B_HAND_CURSOR[];
extern _EXPORT const unsigned char B_I_BEAM_CURSOR[];
