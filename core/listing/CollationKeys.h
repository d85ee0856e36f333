#pragma once

#include "core/listing/ByteTexts.h"

#include <QLocale>

#include <optional>

// The case-sensitive collation keys of the locale for the texts, laid side by side, so that
// ranking them by their bytes orders the texts exactly as QCollator does. The keys are made on a
// few threads, into memory allocated here. Nothing when the locale has no collator.
std::optional<ByteTexts> collationKeys(const std::vector<const QString*>& texts, const QLocale& locale);
