// Keeps the library non-empty until the engine sources arrive.
namespace engine { void enginePlaceholder() {} }
