// Keeps the library non-empty until the component sources arrive.
namespace components { void componentsPlaceholder() {} }
