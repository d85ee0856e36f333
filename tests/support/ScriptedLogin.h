#pragma once

#include "engine/TFtpClient.h"
#include "tests/support/ScriptedFtpServer.h"

namespace testsupport {

// Points client at a scripted server with the "u"/"p" login its scripts expect.
inline void aimAtScripted(TFtpClient& client, const ScriptedFtpServer& server)
{
    client.Host = "127.0.0.1";
    client.Port = server.port();
    client.UserID = "u";
    client.Password = "p";
}

// Connects client to a started scripted server (5 s timeout, failures handled as replies);
// true when it is connected.
inline bool connectToScripted(TFtpClient& client, const ScriptedFtpServer& server)
{
    aimAtScripted(client, server);
    client.TimeOut = 5000;
    client.OnFailure = [](bool& handled, TCmdType) { handled = true; };
    client.Connect();
    return client.Connected();
}

}
