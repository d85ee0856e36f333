#pragma once

#include <QStringList>

namespace platform {

// Start-up and clean-up of the socket layer, counted per user. The first start-up returns the
// six description lines the program shows ("Version= ", "High Version= ", "Description= ",
// "System= ", "Max Sockets= ", "Max Udp pack size= "); later ones return an empty list.
QStringList socketStartup();
void socketCleanup();
int socketUsers();         // start-ups not yet cleaned up
int socketStartupCalls();  // how often the layer was really started (first user after none)

}
