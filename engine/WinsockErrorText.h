#pragma once

#include <QString>

// "<number>:<text>" from the Winsock error table, "Unknown Error No. <n>" for a number not in
// it, and an empty text for 0.
QString winsockErrorText(int number);
