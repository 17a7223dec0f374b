# PROBE.COM, the DOSBox test's own: writes one line about the hardware and
# DOS as a program that runs after KLVT finds them, into the file named on
# its command line:
#   cursor SSEE emulation on|off break set|clear font rom|other
#   strategy XXXX free XXXX dac RRGGBB ... (16 times)
# SS and EE are the CRT controller's cursor start and end registers (0Ah,
# 0Bh), emulation is bit 0 of 40:87h (set: off), break is bit 7 of 40:71h,
# font compares the 256 glyphs of plane 2 with the BIOS's 8 by 16 ROM font
# (INT 10h AX=1130h BH=6), strategy is INT 21h AX=5800h, and free is the
# largest block DOS can give, in paragraphs (INT 21h AH=48h BX=FFFFh).
# dac gives the DAC register of each text colour 0 to 15, the one its
# palette register names (INT 10h AX=1007h, then AX=1015h), as red, green
# and blue in two hexadecimal digits each.
# It reads the BIOS data through FS, so it needs a 386, as KLVT does.
        .code16
        .section .text, "ax"
        .globl _start
_start:
        cld
        # Keep 4 KB of the memory DOS gave us: the largest free block is
        # then what any program started next could have.
        movw    $0x100, %bx
        movb    $0x4a, %ah
        int     $0x21
        movw    $stack_top, %sp

        # The file name: the command tail without its blanks.
        movw    $0x81, %si
1:      lodsb
        cmpb    $' ', %al
        je      1b
        leaw    -1(%si), %dx
2:      cmpb    $' ', %al
        jbe     3f
        lodsb
        jmp     2b
3:      movb    $0, -1(%si)
        xorw    %cx, %cx
        movb    $0x3c, %ah
        int     $0x21
        jc      fail
        movw    %ax, handle

        movw    $out, %di
        movw    $t_cursor, %si
        call    text
        movw    $0x3d4, %dx
        movb    $0x0a, %al
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        call    hex2
        decw    %dx
        movb    $0x0b, %al
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        call    hex2

        movw    $0x40, %ax
        movw    %ax, %fs
        movw    $t_emulation_on, %si
        testb   $1, %fs:0x87
        jz      1f
        movw    $t_emulation_off, %si
1:      call    text
        movw    $t_break_clear, %si
        testb   $0x80, %fs:0x71
        jz      1f
        movw    $t_break_set, %si
1:      call    text

        call    font_is_rom
        movw    $t_font_rom, %si
        je      1f
        movw    $t_font_other, %si
1:      call    text

        movw    $t_strategy, %si
        call    text
        movw    $0x5800, %ax
        int     $0x21
        call    hex4
        movw    $t_free, %si
        call    text
        movw    $0xffff, %bx
        movb    $0x48, %ah
        int     $0x21
        movw    %bx, %ax
        call    hex4

        movw    $t_dac, %si
        call    text
        xorb    %bl, %bl
1:      pushw   %bx
        movw    $0x1007, %ax
        int     $0x10             # BH: the colour's DAC register
        movb    %bh, %bl
        xorb    %bh, %bh
        movw    $0x1015, %ax
        int     $0x10             # DH red, CH green, CL blue
        movb    $' ', %al
        stosb
        movb    %dh, %al
        call    hex2
        movb    %ch, %al
        call    hex2
        movb    %cl, %al
        call    hex2
        popw    %bx
        incb    %bl
        cmpb    $16, %bl
        jb      1b
        movw    $t_end, %si
        call    text

        movw    %di, %cx
        subw    $out, %cx
        movw    $out, %dx
        movw    handle, %bx
        movb    $0x40, %ah
        int     $0x21
        movb    $0x3e, %ah
        int     $0x21
        movw    $0x4c00, %ax
        int     $0x21
fail:   movw    $0x4c01, %ax
        int     $0x21

# Copies the zero-ended text at SI to DI.
text:   lodsb
        testb   %al, %al
        jz      1f
        stosb
        jmp     text
1:      ret

# AX, AL as hexadecimal digits at DI.
hex4:   pushw   %ax
        movb    %ah, %al
        call    hex2
        popw    %ax
hex2:   pushw   %ax
        shrb    $4, %al
        call    digit
        popw    %ax
digit:  pushw   %ax
        andb    $0x0f, %al
        addb    $'0', %al
        cmpb    $'9', %al
        jbe     1f
        addb    $'A' - '9' - 1, %al
1:      stosb
        popw    %ax
        ret

# ZF set when plane 2 holds the ROM's 8 by 16 font in its 256 glyphs of
# 32 bytes (the first 16 used). Plane 2 is read with the sequencer and the
# graphics controller set as for loading a font, and set back to text mode.
font_is_rom:
        pushw   %di
        pushw   %bp
        movw    $0x1130, %ax
        movb    $6, %bh
        int     $0x10             # ES:BP the ROM font
        movw    %bp, %di
        popw    %bp
        cli
        movw    $0x3c4, %dx
        movw    $0x0402, %ax      # map mask: plane 2
        outw    %ax, %dx
        movw    $0x0704, %ax      # memory mode: sequential
        outw    %ax, %dx
        movw    $0x3ce, %dx
        movw    $0x0204, %ax      # read map select: plane 2
        outw    %ax, %dx
        movw    $0x0005, %ax      # mode: no odd/even
        outw    %ax, %dx
        movw    $0x0406, %ax      # A000h, 64 KB
        outw    %ax, %dx
        sti
        pushw   %ds
        movw    $0xa000, %ax
        movw    %ax, %ds
        xorw    %si, %si
        movw    $256, %bx
1:      movw    $16, %cx
        repe cmpsb
        jne     2f
        addw    $16, %si
        decw    %bx
        jnz     1b
2:      popw    %ds
        pushf
        cli
        movw    $0x3c4, %dx
        movw    $0x0302, %ax
        outw    %ax, %dx
        movw    $0x0304, %ax
        outw    %ax, %dx
        movw    $0x3ce, %dx
        movw    $0x0004, %ax
        outw    %ax, %dx
        movw    $0x1005, %ax
        outw    %ax, %dx
        movw    $0x0e06, %ax
        outw    %ax, %dx
        popf                      # ZF as the comparison left it; IF on
        pushw   %ds
        popw    %es
        popw    %di
        ret

t_cursor:        .asciz "cursor "
t_emulation_on:  .asciz " emulation on"
t_emulation_off: .asciz " emulation off"
t_break_clear:   .asciz " break clear"
t_break_set:     .asciz " break set"
t_font_rom:      .asciz " font rom"
t_font_other:    .asciz " font other"
t_strategy:      .asciz " strategy "
t_free:          .asciz " free "
t_dac:           .asciz " dac"
t_end:           .asciz "\r\n"

        .section .bss
handle: .word 0
out:    .space 256
        .space 512
stack_top:
