* Temperature table: Fahrenheit to Celsius in steps of 20 degrees.
* The rows are laid out by a picture format (">" fields are right-aligned),
* the heading by a print zone and a tab.
* Every value of a using list that holds a real is written with the two
* decimals of a real, so the Fahrenheit column shows them too.
 dim f:long
 dim c:real
 dim fmt:string[40]
 fmt="  >>>>>>    >>>>>>>"
 print "Fahrenheit", "Celsius"
 print "----------"; tab(16); "-------"
 for f = 0 to 100 step 20
   c=(f-32)*5.0/9.0
   print using(fmt, f, c)
 next f
* A list of integers alone keeps them as integers.
 print using("Steps: >>> to <<<", 0, 100)
* Water boils at 212 F; a real divided by a real keeps its fraction.
 c=212.0
 c=(c-32.0)/1.8
 print "212 F is "; c; " C"
