// The hook library; filled in by its own work item.
extern "C" void lurnomhkPlaceholder() {}
