#pragma once

// Connects the login layer to the managers that reach it through slots: the
// account requests' device values, SDK login, quit, resource URL and window
// opening (its popups and tips are the window manager's); the window manager's platform, channel and SDK logout for its
// return to login; the network manager's automatic login. Slots another
// layer already filled are kept. Safe to call more than once; the advisory
// window calls it when it is made. Main thread.
void InstallScreenHooks();
