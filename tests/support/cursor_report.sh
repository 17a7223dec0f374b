# Where the cursor stands: the terminal's answer to ESC [ 6 n, as od
# shows it ("033[1;1R"). Run inside the terminal, from its shell.
old=$(stty -g </dev/tty)
stty -icanon -echo min 0 time 5 </dev/tty
printf '\033[6n' >/dev/tty
sleep 0.2
dd bs=64 count=1 </dev/tty 2>/dev/null | od -An -c | tr -d ' \n'
stty "$old" </dev/tty
