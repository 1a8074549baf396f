* A small menu driven by on ... gosub. Each choice runs one subroutine;
* a choice outside 1 to 3 runs none of them, and 4 ends the program.
 dim choice:long
 dim total:long
 total=0
 print "1 add ten, 2 double, 3 show, 4 quit"
 repeat
   input "Choice? ", choice
   on choice gosub addten, twice, report
   if choice<1 or choice>4 then
     print "No such choice: "; choice
   endif
 until choice=4
 print "Final total "; total
 goto done
* The subroutines. Each becomes a function of its own; its body runs from
* its label line to the return that closes it.
addten
 total=total+10
 return
twice
 total=total*2
 return
report
 print "Total is "; total
 return
done
 print "Bye"
