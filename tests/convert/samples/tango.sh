#!/bin/sh
# Tango, colour by colour
printf '\033]4;0;rgb:2e/34/36\033\\'
printf '\e]4;1;#cc0000\a'
printf '\033]4;2;rgb:4e/9a/06;3;rgb:c4/a0/00\007'
printf "\x1b]4;4;rgb:3434/6565/a4a4\x1b\\\\"
printf '\033]4;5;rgb:75/50/7b\033\\'
printf '\033]4;6;rgb:06/98/9a\033\\'
printf '\033]4;7;rgb:d3/d7/cf\033\\'
printf '\033]4;8;rgb:55/57/53\033\\'
printf '\033]4;9;rgb:ef/29/29\033\\'
printf '\033]4;10;rgb:8a/e2/34\033\\'
printf '\033]4;11;rgb:fc/e9/4f\033\\'
printf '\033]4;12;rgb:72/9f/cf\033\\'
printf '\033]4;13;rgb:ad/7f/a8\033\\'
printf '\033]4;14;rgb:34/e2/e2\033\\'
printf '\033]4;15;rgb:ee/ee/ec\033\\'
