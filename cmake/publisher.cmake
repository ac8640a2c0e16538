# Who publishes the game, for every package that names them: the Debian
# packages (scripts/make-deb.sh reads the same names from the environment),
# the metainfo and the Windows installer. A field without a value is left
# out; the defaults may come from the environment.
# Build folders configured before kept a placeholder on example.org: forget it.
if(ZOZEZ_HOMEPAGE STREQUAL "https://zozez.example.org")
  unset(ZOZEZ_HOMEPAGE CACHE)
endif()
set(ZOZEZ_HOMEPAGE "$ENV{ZOZEZ_HOMEPAGE}" CACHE STRING
  "The project's home page (https://...); empty leaves the field out")
# The maintainer of debian/control, whose name is the Windows publisher.
set(ZOZEZ_MAINTAINER_DEFAULT "Team Zozez <zozez@unpublished.invalid>")
if(DEFINED ENV{ZOZEZ_MAINTAINER} AND NOT "$ENV{ZOZEZ_MAINTAINER}" STREQUAL "")
  set(ZOZEZ_MAINTAINER_DEFAULT "$ENV{ZOZEZ_MAINTAINER}")
endif()
set(ZOZEZ_MAINTAINER "${ZOZEZ_MAINTAINER_DEFAULT}" CACHE STRING
  "Who publishes the game, as 'Name <address>'")

if(NOT "${ZOZEZ_HOMEPAGE}" STREQUAL "" AND NOT "${ZOZEZ_HOMEPAGE}" MATCHES "^https?://[^ \t\r\n<>\"]+$")
  message(FATAL_ERROR "ZOZEZ_HOMEPAGE '${ZOZEZ_HOMEPAGE}' is not an http(s) address")
endif()
if(NOT "${ZOZEZ_MAINTAINER}" MATCHES "^[^<>\r\n]+ <[^<>@ \r\n]+@[^<>@ \r\n]+>$")
  message(FATAL_ERROR "ZOZEZ_MAINTAINER '${ZOZEZ_MAINTAINER}' must read 'Name <address>'")
endif()
string(REGEX REPLACE " <[^<>]*>$" "" ZOZEZ_PUBLISHER "${ZOZEZ_MAINTAINER}")
