// Keeps the library non-empty until the main window sources arrive.
namespace mainwindow { void mainWindowPlaceholder() {} }
