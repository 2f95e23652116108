#!/bin/sh
printf '%s|' "$@" > ran.txt
