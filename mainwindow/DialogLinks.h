#pragma once

struct AttributesTarget;
class TForm1;
class TForm5;
class TForm6;
class TFrmImport;

// How the window and its dialogs talk. A dialog is given what it needs (values, callbacks)
// and says what happened through its signals; the window changes its own widgets in answer.
// No dialog knows the window.

// The preferences, filled and bound: fonts and columns chosen show on the window at once,
// and OK has the window load the settings again.
TForm5* newPreferencesDialog(TForm1& window);
// The command editor: its saves rebuild the command menu, its "&Import" opens the import window.
TForm6* newCommandEditor(TForm1& window);
// The import window: it adds to the command editor while that is open.
TFrmImport* newImportWindow(TForm1& window);
// The attributes dialog's target: the active side's selection (list rows or tree folder) as
// it is when the dialog asks.
AttributesTarget activeSideAttributes(TForm1& window);
