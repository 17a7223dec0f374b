/* The DOSBox test's helper programs: plain .COM files, code and data from
   100h, the BSS after them (in the memory DOS gives a .COM). */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)
SECTIONS
{
  . = 0x100;
  .text : { *(.text) }
  .data : { *(.data) }
  .bss (NOLOAD) : { *(.bss) }
  /DISCARD/ : { *(.note .note.*) *(.comment) }
}
