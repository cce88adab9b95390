#!/bin/sh
# Installs the Debian packages that the picture and sound generators need.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update
$SUDO apt-get install -y librsvg2-bin python3 python3-numpy python3-pil \
  fonts-dejavu-core fonts-ipafont-gothic fonts-ipafont-mincho
