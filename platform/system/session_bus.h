// Keeping a program from starting a D-Bus session bus of its own. Where no
// session bus runs (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus),
// a connection to it makes libdbus autolaunch one (dbus-launch and a
// dbus-daemon tied to the X display) that outlives the program; Qt's
// accessibility bridge asks for that connection when the first window
// shows. A program that needs nothing of the bus calls this first.
#pragma once

namespace qv::sys {

// Where no session bus runs, sets DBUS_SESSION_BUS_ADDRESS to "disabled:"
// for this process and the programs it starts, so no bus is started;
// answers whether it did. A running bus is left as it is.
bool disableSessionBusAutolaunch();

}  // namespace qv::sys
