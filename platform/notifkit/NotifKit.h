#pragma once

// Everything the library takes from the notification library.
#include <notifkit/AfficheNotification.h>
#include <notifkit/Notification.h>
