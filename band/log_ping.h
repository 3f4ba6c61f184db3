#pragma once

#include <cstddef>
#include <string>

// Tells the brand's server that something happened, by opening `url` once: the toolbar
// placeholders and "%VERSION%" (string 4096) are filled in, the request goes out with the agent
// "Nexaro Toolbar" and no cache, at most 10240 bytes of the answer are read and thrown away.
// Blocks the calling thread until the server answers or the session's time-outs end it. Every
// failure is silent. Any thread.
void SendLogPing(const std::string& url);

// The user agent of log pings.
inline constexpr char kLogPingAgent[] = "Nexaro Toolbar";
// How much of a ping's answer is read before the connection is dropped.
inline constexpr std::size_t kLogPingReadLimit = 10240;
